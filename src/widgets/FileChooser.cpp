#include "widgets/FileChooser.h"

#include "data/sqlite/SqliteConnection.h"
#include "widgets/Messages.h"
#include "widgets/ModalRunner.h"
#include "widgets/ToolkitTranslation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace widgets {

NameOnlyIconProvider::NameOnlyIconProvider()
{
    // Made once, on the thread that builds the chooser; the file model may ask from its own.
    QStyle* style = QApplication::style();
    folder_ = style->standardIcon(QStyle::SP_DirIcon);
    file_ = style->standardIcon(QStyle::SP_FileIcon);
    drive_ = style->standardIcon(QStyle::SP_DriveHDIcon);
    computer_ = style->standardIcon(QStyle::SP_ComputerIcon);
}

QIcon NameOnlyIconProvider::icon(IconType type) const
{
    switch (type) {
    case Computer: return computer_;
    case Drive: return drive_;
    case Folder:
    case Desktop:
    case Trashcan:
    case Network: return folder_;
    case File: break;
    }
    return file_;
}

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const
{
    if (info.isRoot())
        return drive_;
    return info.isDir() ? folder_ : file_;
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const
{
    if (info.isDir())
        return QStringLiteral("Pasta");
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? QStringLiteral("Arquivo") : QStringLiteral("Arquivo %1").arg(suffix.toUpper());
}

NameOnlyIconProvider& nameOnlyIconProvider()
{
    static NameOnlyIconProvider* const provider = new NameOnlyIconProvider();
    return *provider;
}

namespace {

// Whether the path names a file that a connection of this process has open (the database or
// one of the files SQLite keeps beside it).
bool isOpenDatabaseFile(const QString& path)
{
    const QFileInfo chosen(path);
    const QString name = chosen.exists() ? chosen.canonicalFilePath() : chosen.absoluteFilePath();
    for (const QString& database : data::SqliteConnection::openDatabaseFiles()) {
        for (const QString& companion : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"),
                                         QStringLiteral("-journal")}) {
            const QFileInfo f(database + companion);
            if (name == (f.exists() ? f.canonicalFilePath() : f.absoluteFilePath()))
                return true;
        }
    }
    return false;
}

// The toolkit's own texts in Portuguese before the dialog is made: the language change that a
// translation installs is delivered at once, not to the new dialog later, where it would put the
// toolkit's own labels back in place of the chooser's.
QWidget* withToolkitTexts(QWidget* parent)
{
    installToolkitTranslation();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    return parent;
}

} // namespace

FileChooser::FileChooser(QWidget* parent, const QString& caption, Kind kind, const QString& startFolder)
    : QFileDialog(withToolkitTexts(parent)), kind_(kind)
{
    setWindowTitle(!caption.isEmpty() ? caption
                   : kind == Kind::Folder ? QStringLiteral("Selecionar pasta")
                                          : QStringLiteral("Salvar como"));
    setOption(QFileDialog::DontUseNativeDialog, true);
    setIconProvider(&nameOnlyIconProvider());
    // A starting folder that does not exist would end up as a name typed into the dialog.
    setDirectory(!startFolder.isEmpty() && QFileInfo(startFolder).isDir() ? startFolder : QDir::homePath());
    setLabelText(QFileDialog::LookIn, QStringLiteral("Procurar em:"));
    setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
    setLabelText(QFileDialog::Reject, QStringLiteral("&Cancelar"));
    if (kind == Kind::Folder) {
        setFileMode(QFileDialog::Directory);
        setOption(QFileDialog::ShowDirsOnly, true);
        setLabelText(QFileDialog::FileName, QStringLiteral("Pasta:"));
        setLabelText(QFileDialog::Accept, QStringLiteral("&Escolher"));
        // Qt's dialog turns its button off while the typed folder does not exist: here such a
        // folder is created after asking.
        if (QPushButton* button = acceptButton())
            button->installEventFilter(this);
    } else {
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        // The caller asks before replacing a file, in its own words.
        setOption(QFileDialog::DontConfirmOverwrite, true);
        setLabelText(QFileDialog::LookIn, QStringLiteral("Salvar em:"));
        setLabelText(QFileDialog::FileName, QStringLiteral("Nome do arquivo:"));
        setLabelText(QFileDialog::Accept, QStringLiteral("&Salvar"));
    }
}

QPushButton* FileChooser::acceptButton() const
{
    auto* box = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!box)
        return nullptr;
    QPushButton* button = box->button(QDialogButtonBox::Open);
    return button ? button : box->button(QDialogButtonBox::Save);
}

QString FileChooser::typedName() const
{
    const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    return edit ? edit->text().trimmed() : QString();
}

bool FileChooser::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && watched == acceptButton()) {
        auto* button = static_cast<QPushButton*>(watched);
        if (!button->isEnabled() && !typedName().isEmpty())
            button->setEnabled(true);
    }
    return QFileDialog::eventFilter(watched, event);
}

void FileChooser::accept()
{
    const QString chosen = selectedFiles().value(0);
    if (kind_ == Kind::Folder && !chosen.isEmpty() && !QFileInfo::exists(chosen)) {
        const QString shown = QDir::toNativeSeparators(QFileInfo(chosen).absoluteFilePath());
        if (MessageDlg(QStringLiteral("A pasta \"%1\" não existe. Deseja criá-la?").arg(shown), MsgType::Confirmation,
                       mbYesNo)
            != mrYes)
            return;
        if (!QDir().mkpath(chosen)) {
            MessageDlg(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(shown), MsgType::Error, mbOK);
            return;
        }
    }
    if (kind_ == Kind::SaveFile && !chosen.isEmpty() && isOpenDatabaseFile(chosen)) {
        MessageDlg(QStringLiteral("O arquivo \"%1\" é o banco de dados em uso e não pode ser substituído. Escolha outro "
                                  "nome.")
                       .arg(QDir::toNativeSeparators(QFileInfo(chosen).absoluteFilePath())),
                   MsgType::Error, mbOK);
        return;
    }
    QFileDialog::accept();
}

bool SelectDirectory(const QString& caption, QString& directory, QWidget* parent)
{
    FileChooser dialog(parent, caption, FileChooser::Kind::Folder, directory);
    dialog.setObjectName(QStringLiteral("SelectDirectoryDialog"));
    if (execModal(dialog) != QDialog::Accepted)
        return false;
    // With nothing selected, the folder the dialog shows is the one chosen.
    const QStringList chosen = dialog.selectedFiles();
    const bool picked = !chosen.isEmpty() && QFileInfo(chosen.first()).isDir();
    directory = picked ? chosen.first() : dialog.directory().absolutePath();
    return true;
}

} // namespace widgets
