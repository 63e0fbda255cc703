/*
 * Hands documents and folders to the desktop through a replaceable pair of functions held in
 * Abridor. Both public openers try the first function; if it reports failure, AbrirManual falls
 * back to a program chooser, while MostrarCarpeta throws. Replacing the pair affects every later
 * call in the process.
 */
#include "ModAbrirManual.h"

#include "AppError.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A small, non-modal chooser: the document goes to the chosen program as one argument,
// never through a shell.
void ElegirProgramaDialogo(const QString &documento)
{
    // Has no parent and outlives this function: show returns at once and the dialog deletes itself
    // when closed.
    auto *dialogo = new QDialog;
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->setWindowTitle(QStringLiteral("Abrir con"));
    auto *disposicion = new QVBoxLayout(dialogo);
    disposicion->addWidget(new QLabel(
        QStringLiteral("Elija el programa con el que desea abrir:\n%1").arg(QDir::toNativeSeparators(documento)),
        dialogo));
    auto *programas = new QComboBox(dialogo);
    programas->setEditable(true);
    const QStringList candidatos = {QStringLiteral("libreoffice"), QStringLiteral("soffice"),
                                    QStringLiteral("abiword"),     QStringLiteral("wordgrinder"),
                                    QStringLiteral("gedit"),       QStringLiteral("xdg-open")};
    // Only programs found on this machine are offered. The box is editable, so another can be
    // typed even when the list is empty.
    for (const QString &candidato : candidatos)
        if (!QStandardPaths::findExecutable(candidato).isEmpty())
            programas->addItem(candidato);
    disposicion->addWidget(programas);
    auto *botones = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, dialogo);
    disposicion->addWidget(botones);
    QObject::connect(botones, &QDialogButtonBox::rejected, dialogo, &QDialog::close);
    // The path is captured by copy, since the caller's string may be gone when the button is
    // pressed. A blank program name just closes the dialog.
    QObject::connect(botones, &QDialogButtonBox::accepted, dialogo, [dialogo, programas, documento] {
        const QString programa = programas->currentText().trimmed();
        if (!programa.isEmpty())
            QProcess::startDetached(programa, {documento});
        dialogo->close();
    });
    dialogo->show();
}

AbridorDeDocumentos &Abridor()
{
    static AbridorDeDocumentos abridor{
        [](const QString &documento) { return QDesktopServices::openUrl(QUrl::fromLocalFile(documento)); },
        ElegirProgramaDialogo};
    return abridor;
}

} // namespace

// Returns the previous pair so that the caller can put it back afterwards.
AbridorDeDocumentos EstablecerAbridor(AbridorDeDocumentos abridor)
{
    AbridorDeDocumentos anterior = Abridor();
    Abridor() = std::move(abridor);
    return anterior;
}

void AbrirManual(const QString &documento)
{
    if (!Abridor().abrir(documento))
        Abridor().elegirPrograma(documento);
}

void MostrarCarpeta(const QString &carpeta)
{
    if (!Abridor().abrir(carpeta))
        throw AppError(QStringLiteral("No se pudo abrir el explorador de archivos en \"%1\".")
                           .arg(QDir::toNativeSeparators(carpeta)));
}
