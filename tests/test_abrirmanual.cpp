/*
 * Puts a pair of lambdas in place of the program's opener, to note the paths received and return a
 * chosen result. AbrirManual must turn to the second function when the first returns false,
 * whereas MostrarCarpeta must throw AppError.
 */
#include "AppError.h"
#include "ModAbrirManual.h"
#include "TestSupport.h"

namespace {

TEST(AbrirManual, OffersAChoiceOfProgramOnlyWhenOpeningFails)
{
    RegistroMensajes mensajes;
    const QString documento = QStringLiteral("/opt/mi programa/Ayuda/mdi.doc");
    for (const bool abre : {true, false}) {
        QStringList abiertos, elegidos;
        const AbridorDeDocumentos anterior = EstablecerAbridor({[&](const QString &d) {
                                                                    abiertos.append(d);
                                                                    return abre;
                                                                },
                                                                [&](const QString &d) { elegidos.append(d); }});
        AbrirManual(documento);
        // The lambdas refer to lists that live for one pass of the loop, so the former opener goes
        // back before they end.
        EstablecerAbridor(anterior);
        EXPECT_EQ(abiertos, QStringList{documento}) << "the path with its blanks arrives whole";
        EXPECT_EQ(elegidos, abre ? QStringList() : QStringList{documento});
    }
    EXPECT_TRUE(mensajes.Mensajes().isEmpty()) << "no message of its own";
}

} // namespace

namespace {

TEST(MostrarCarpeta, ABrowserThatCannotStartIsAnError)
{
    for (const bool abre : {true, false}) {
        QStringList mostradas;
        const AbridorDeDocumentos anterior = EstablecerAbridor({[&](const QString &d) {
                                                                    mostradas.append(d);
                                                                    return abre;
                                                                },
                                                                [](const QString &) {}});
        if (abre) {
            EXPECT_NO_THROW(MostrarCarpeta(QStringLiteral("/opt/prog/Informes/")));
        } else {
            // EXPECT_THROW catches the exception itself, so the line that restores the opener is
            // reached in both passes.
            EXPECT_THROW(MostrarCarpeta(QStringLiteral("/opt/prog/Informes/")), AppError);
        }
        EstablecerAbridor(anterior);
        EXPECT_EQ(mostradas, QStringList{QStringLiteral("/opt/prog/Informes/")});
    }
}

} // namespace
