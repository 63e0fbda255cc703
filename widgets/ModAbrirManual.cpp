/*
 * Hands a document or folder to the desktop and falls back to a chooser dialog when that fails.
 * Both steps sit in one replaceable pair of functions, looked up at the moment of use. Failure
 * arrives by two routes: a false result at once, which the calling function handles, or a signal
 * from the started process later, which goes straight to the chooser. A true result therefore
 * means only that a start was attempted.
 */
#include "ModAbrirManual.h"

#include "AppError.h"
#include "Reemplazable.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// A small, non-modal chooser: the document goes to the chosen program as one argument,
// never through a shell. A folder is offered to file browsers.
void ElegirProgramaDialogo(const QString &documento)
{
    // Has no parent and is not waited for, so it outlives this function; closing it deletes it
    // together with its child widgets.
    auto *dialogo = new QDialog;
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->setWindowTitle(QStringLiteral("Abrir con"));
    auto *disposicion = new QVBoxLayout(dialogo);
    disposicion->addWidget(new QLabel(
        QStringLiteral("Elija el programa con el que desea abrir:\n%1").arg(QDir::toNativeSeparators(documento)),
        dialogo));
    auto *programas = new QComboBox(dialogo);
    programas->setEditable(true);
    const QStringList candidatos =
        QFileInfo(documento).isDir()
            ? QStringList{QStringLiteral("nautilus"),  QStringLiteral("thunar"), QStringLiteral("pcmanfm"),
                          QStringLiteral("dolphin"),   QStringLiteral("nemo"),   QStringLiteral("caja"),
                          QStringLiteral("pcmanfm-qt")}
            : QStringList{QStringLiteral("libreoffice"), QStringLiteral("soffice"), QStringLiteral("abiword"),
                          QStringLiteral("wordgrinder"), QStringLiteral("gedit"),   QStringLiteral("xdg-open")};
    // Only installed programs are listed, in the order above: with just caja and thunar present,
    // thunar comes first. The list may end up empty, and the editable box still accepts a typed
    // name.
    for (const QString &candidato : candidatos)
        if (!QStandardPaths::findExecutable(candidato).isEmpty())
            programas->addItem(candidato);
    disposicion->addWidget(programas);
    auto *botones = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, dialogo);
    disposicion->addWidget(botones);
    QObject::connect(botones, &QDialogButtonBox::rejected, dialogo, &QDialog::close);
    QObject::connect(botones, &QDialogButtonBox::accepted, dialogo, [dialogo, programas, documento] {
        const QString programa = programas->currentText().trimmed();
        // The whole text is taken as the program name, so arguments typed after it are not split
        // off. Blank text starts nothing and the dialog just closes.
        if (!programa.isEmpty())
            QProcess::startDetached(programa, {documento});
        dialogo->close();
    });
    dialogo->show();
}

Reemplazable<AbridorDeDocumentos> &Abridor()
{
    static Reemplazable<AbridorDeDocumentos> abridor(AbridorDelEscritorio());
    return abridor;
}

// The desktop's opener, started without waiting for it or for the program it starts. An opener
// that cannot start, or that ends saying it found no program (any exit but 0), has the
// program-choice dialog offered then, with whatever chooser is in place at that moment.
bool AbrirConElEscritorio(const QString &ruta)
{
    const QString abridor = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (abridor.isEmpty())
        return false;
    // Owned by the application because it must survive this function's return to deliver its
    // signals.
    auto *proceso = new QProcess(QCoreApplication::instance());
    proceso->setObjectName(QStringLiteral("AbridorDelEscritorio"));
    proceso->setProgram(abridor);
    proceso->setArguments({ruta});
    proceso->setProcessChannelMode(QProcess::ForwardedChannels);
    // Runs inside a signal of the process itself, hence deleteLater instead of an immediate
    // delete. The path is captured by value since the caller's reference may be gone by then.
    const auto noAbrio = [proceso, ruta] {
        proceso->deleteLater();
        Abridor().Actual().elegirPrograma(ruta);
    };
    QObject::connect(proceso, &QProcess::finished, proceso,
                     [proceso, noAbrio](int codigo, QProcess::ExitStatus estado) {
                         if (estado == QProcess::NormalExit && codigo == 0)
                             proceso->deleteLater();
                         else
                             noAbrio();
                     });
    // A process that never started emits no finished signal, so that case is caught here. Other
    // errors are ignored: a crash also emits finished, and handling both would offer the chooser
    // twice.
    QObject::connect(proceso, &QProcess::errorOccurred, proceso, [noAbrio](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            noAbrio();
    });
    proceso->start();
    return true;
}

} // namespace

AbridorDeDocumentos AbridorDelEscritorio()
{
    return {AbrirConElEscritorio, ElegirProgramaDialogo};
}

AbridorDeDocumentos EstablecerAbridor(AbridorDeDocumentos abridor)
{
    return Abridor().Establecer(std::move(abridor));
}

void AbrirManual(const QString &documento)
{
    if (!Abridor().Actual().abrir(documento))
        Abridor().Actual().elegirPrograma(documento);
}

void MostrarCarpeta(const QString &carpeta)
{
    // An immediate false becomes an exception here instead of the chooser.
    if (!Abridor().Actual().abrir(carpeta))
        throw AppError(QStringLiteral("No se pudo abrir el explorador de archivos en \"%1\".")
                           .arg(QDir::toNativeSeparators(carpeta)));
}
