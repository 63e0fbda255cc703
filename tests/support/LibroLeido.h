#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// A workbook written by an export, read back from its file.

struct EstiloLeido
{
    bool negrita = false;
    double tamano = 0;
    QString colorFuente;
    QString fuente;
    QString patron;
    QString relleno;
    int numFmtId = 0;
    QString formato;
};

struct CeldaLeida
{
    QString texto;
    QString tipo; // "s" shared text, "n" number, "b" Boolean, "" blank
    int estilo = 0;
};

struct LibroLeido
{
    bool valido = false;
    QStringList problemas; // what would keep a spreadsheet from opening it cleanly
    QStringList hojas;
    QMap<QString, CeldaLeida> celdas;
    QMap<int, double> anchos;
    QMap<int, int> estilosDeColumna;
    QList<EstiloLeido> estilos;

    bool Existe(const QString &ref) const { return celdas.contains(ref); }
    QString Texto(const QString &ref) const { return celdas.value(ref).texto; }
    QString Tipo(const QString &ref) const { return celdas.value(ref).tipo; }
    EstiloLeido Estilo(const QString &ref) const { return estilos.value(celdas.value(ref).estilo); }
    bool SinEstilo(const QString &ref) const { return !celdas.contains(ref) || celdas.value(ref).estilo == 0; }
    bool Vacia(const QString &ref) const { return !celdas.contains(ref) || celdas.value(ref).tipo.isEmpty(); }
    bool EsTitulo(const QString &ref) const
    {
        if (SinEstilo(ref))
            return false;
        const EstiloLeido e = Estilo(ref);
        return e.negrita && e.tamano == 10 && e.colorFuente == QLatin1String("FFFFFFFF")
               && e.fuente == QLatin1String("Verdana") && e.patron == QLatin1String("solid")
               && e.relleno == QLatin1String("FF000000");
    }
    // Every cell of one row that holds something, by column letter.
    QStringList Fila(int fila, int columnas) const
    {
        QStringList textos;
        for (int c = 1; c <= columnas; ++c)
            textos.append(Texto(Ref(c, fila)));
        return textos;
    }
    static QString Ref(int columna, int fila)
    {
        QString letras;
        for (; columna > 0; columna = (columna - 1) / 26)
            letras.prepend(QChar(u'A' + (columna - 1) % 26));
        return letras + QString::number(fila);
    }
};

// Reads the workbook; a package that a spreadsheet would not open cleanly fails the test
// and leaves valido false with its problems listed.
LibroLeido LeerLibro(const QString &ruta);
