#pragma once

#include <utility>

// A piece of the program that tests replace (the message box's answers, the end of the process,
// the desktop's opener, the day's date...): the program's own until Establecer gives another.
// Establecer gives back the piece it replaced, so that the caller can put it back.
template <class T> class Reemplazable
{
public:
    Reemplazable() = default;
    explicit Reemplazable(T propia) : m_pieza(std::move(propia)) {}
    Reemplazable(const Reemplazable &) = delete;
    Reemplazable &operator=(const Reemplazable &) = delete;

    T Establecer(T nueva) { return std::exchange(m_pieza, std::move(nueva)); }
    const T &Actual() const { return m_pieza; }

private:
    T m_pieza;
};
