#pragma once

#include <QAbstractFileIconProvider>
#include <QFileDialog>
#include <QIcon>

class QPushButton;

namespace widgets {

// Icons and types of the listed files from their names only. Qt's own provider guesses a file's
// type from its first bytes, so listing a folder opens and closes every file in it; a file that
// the process's SQLite holds (a database, its log, its shared memory) must never be opened by
// anything else: on Unix closing any descriptor of a file drops all of the process's locks on
// it, and another process may then take the database for unused and delete its log.
class NameOnlyIconProvider : public QAbstractFileIconProvider {
public:
    NameOnlyIconProvider();

    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
    // "Pasta", "Arquivo CSV" (the extension), "Arquivo".
    QString type(const QFileInfo& info) const override;

private:
    QIcon folder_;
    QIcon file_;
    QIcon drive_;
    QIcon computer_;
};

// The provider every chooser uses: one for the process, never destroyed, since the file model's
// own thread may still ask it while a chooser goes.
NameOnlyIconProvider& nameOnlyIconProvider();

// Every file and folder chooser of the module: Qt's own dialog (never the platform's, which
// could sniff files), files named by their names only, its texts in Portuguese, starting in the
// folder given when it exists and else in the user's folder.
//  - Folder: picks a folder; a typed folder that does not exist is created after asking.
//  - SaveFile: names a file to write; the process's own database files are refused.
// Shown through the modal runner (execModal), as every window.
class FileChooser : public QFileDialog {
    Q_OBJECT
public:
    enum class Kind { Folder, SaveFile };

    FileChooser(QWidget* parent, const QString& caption, Kind kind, const QString& startFolder);

    Kind kind() const { return kind_; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* acceptButton() const;
    QString typedName() const;

    Kind kind_;
};

// The folder-selection dialog: returns true and sets `directory` when the user chose a
// folder (starting in `directory` when it is one, else in the user's folder). Runs through
// the modal runner (tests script the dialog).
bool SelectDirectory(const QString& caption, QString& directory, QWidget* parent = nullptr);

} // namespace widgets
