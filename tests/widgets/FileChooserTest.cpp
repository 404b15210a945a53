// The module's file and folder choosers: they never open a listed file (the database's locks
// stay), a typed folder is created after asking, the open database cannot be written over, and
// every text is Portuguese.
#include "GuiTestSupport.h"

#include "data/sqlite/SqliteConnection.h"
#include "widgets/FileChooser.h"
#include "widgets/ToolkitTranslation.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>

#include <sys/stat.h>
#include <unistd.h>

using namespace widgets;

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The POSIX locks this process holds on a file, as the kernel lists them.
int locksHeldOn(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    QFile locks(s("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return -1;
    const QString pid = QString::number(::getpid());
    const QString inode = QString::number(st.st_ino);
    int held = 0;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        // "1: POSIX  ADVISORY  READ 1234 08:01:5678 1073741826 1073742335"
        const QStringList f = QString::fromLatin1(line).split(u' ', Qt::SkipEmptyParts);
        if (f.size() >= 6 && f[1] == u"POSIX" && f[4] == pid && f[5].section(u':', 2) == inode)
            ++held;
    }
    return held;
}

struct PeerRun {
    int exitCode;
    QString out;
    QString err;
};

PeerRun runPeer(const QStringList& args)
{
    QProcess p;
    p.start(s(ZEBLO_DB_PEER), args);
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(p.readAllStandardError())};
}

// Shows the chooser on `folder` as a person would look at it: the list filled, every row's
// icon, type, size and date drawn.
void lookAtEveryFile(QFileDialog& chooser, const QString& folder)
{
    chooser.setViewMode(QFileDialog::Detail);
    chooser.setDirectory(folder);
    auto* model = chooser.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QModelIndex root = model->index(folder);
    for (int i = 0; i < 200 && model->rowCount(root) < 3; ++i)
        QTest::qWait(10);
    QTest::qWait(200);  // the file information gathered after the names
    for (int row = 0; row < model->rowCount(root); ++row)
        for (int column = 0; column < model->columnCount(root); ++column) {
            const QModelIndex index = model->index(row, column, root);
            model->data(index, Qt::DecorationRole);
            model->data(index, Qt::DisplayRole);
            model->data(index, Qt::ToolTipRole);
        }
    for (QWidget* view : chooser.findChildren<QAbstractItemView*>())
        view->repaint();
    // A name typed in part: the completer lists what matches.
    if (auto* name = chooser.findChild<QLineEdit*>(s("fileNameEdit"))) {
        QTest::keyClicks(name, s("su"));
        QTest::qWait(50);
        name->clear();
    }
    QTest::qWait(50);
}

class FileChooserTest : public GuiTest {};

// The host has the database open in write-ahead-log mode; a chooser of either kind is shown on
// the database's own folder. Afterwards the host still holds its locks, another process that
// opens and closes the database takes it for shared (the log stays), and what the host stores
// next is seen by a third process.
TEST_F(FileChooserTest, AChooserOnTheDatabaseFolderLeavesTheDatabaseLocksAlone)
{
    for (const FileChooser::Kind kind : {FileChooser::Kind::Folder, FileChooser::Kind::SaveFile}) {
        SCOPED_TRACE(kind == FileChooser::Kind::Folder ? "folder" : "file");
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString file = folder.filePath(s("suite.db"));
        data::SqliteConnection host;
        host.params().setValue(s("Database"), file);
        host.params().setValue(s("OpenMode"), s("Create"));
        host.open();
        host.execScript(s("CREATE TABLE T (N INTEGER); INSERT INTO T VALUES (1);"));
        ASSERT_TRUE(QFile::exists(file + s("-wal")));
        ASSERT_GT(locksHeldOn(file), 0);

        widgets::testing::ScriptedModalRunner windows;
        windows.plan([&](QDialog& d) {
            lookAtEveryFile(static_cast<QFileDialog&>(d), folder.path());
            d.reject();
        });
        FileChooser chooser(nullptr, s("Escolha"), kind, folder.path());
        execModal(chooser);

        EXPECT_GT(locksHeldOn(file), 0) << "the host's locks on the database";
        const PeerRun touched = runPeer({s("touch"), file});
        ASSERT_EQ(touched.exitCode, 0) << touched.err.toStdString();
        EXPECT_TRUE(QFile::exists(file + s("-wal"))) << "another process's close took the database for unused";

        host.exec(s("UPDATE T SET N = 2"));
        const PeerRun read = runPeer({s("read"), file, s("SELECT N FROM T")});
        ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
        EXPECT_EQ(read.out, s("2")) << "the host's save, seen by a third process";
        host.close();
    }
}

// A folder typed in the chooser that does not exist is created after asking; "Não" keeps the
// chooser open, with nothing created; a folder that cannot be created is said so.
TEST_F(FileChooserTest, ATypedFolderThatDoesNotExistIsCreatedAfterAsking)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString nova = base.filePath(s("exportacao/roteirizador"));
    QFile(base.filePath(s("arquivo"))).open(QIODevice::WriteOnly);

    struct Case {
        const char* typed;
        int answer;         // to the question
        const char* error;  // the error said after it, if any
        bool accepted;
    };
    for (const Case& c : {Case{"exportacao/roteirizador", mrNo, nullptr, false},
                          Case{"arquivo/dentro", mrYes, "Não foi possível criar a pasta \"%1\".", false},
                          Case{"exportacao/roteirizador", mrYes, nullptr, true}}) {
        SCOPED_TRACE(c.typed);
        const QString path = base.filePath(s(c.typed));
        widgets::testing::ScriptedModalRunner windows;
        bool enabled = false;
        bool stillOpen = false;
        windows.plan([&](QDialog& d) {
            auto* name = d.findChild<QLineEdit*>(s("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            QTest::keyClicks(name, s(c.typed));
            QTest::qWait(50);
            auto* choose = d.findChild<QDialogButtonBox*>(s("buttonBox"))->button(QDialogButtonBox::Open);
            ASSERT_NE(choose, nullptr);
            enabled = choose->isEnabled();
            choose->click();
            stillOpen = d.isVisible() && d.result() != QDialog::Accepted;
        });
        messages.expect(MsgType::Confirmation, s("A pasta \"%1\" não existe. Deseja criá-la?").arg(path), c.answer);
        if (c.error)
            messages.expect(MsgType::Error, s(c.error).arg(path));
        QString chosen = base.path();
        const bool picked = SelectDirectory(s("Pasta"), chosen);
        EXPECT_TRUE(enabled) << "\"Escolher\" with a folder that does not exist";
        EXPECT_EQ(picked, c.accepted);
        EXPECT_EQ(stillOpen, !c.accepted);
        EXPECT_EQ(QFileInfo(path).isDir(), c.accepted);
        if (c.accepted)
            EXPECT_EQ(QDir(chosen).canonicalPath(), QDir(nova).canonicalPath());
        EXPECT_EQ(messages.pending(), 0);
    }
}

// Writing over the database the process has open (or a file SQLite keeps beside it) is refused
// in the chooser, which stays open.
TEST_F(FileChooserTest, TheOpenDatabaseCannotBeChosenToBeWrittenOver)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(s("suite.db"));
    data::SqliteConnection host;
    host.params().setValue(s("Database"), file);
    host.params().setValue(s("OpenMode"), s("Create"));
    host.open();
    host.execScript(s("CREATE TABLE T (N INTEGER);"));
    for (const QString& name : {s("suite.db"), s("suite.db-wal"), s("outro.csv")}) {
        SCOPED_TRACE(name.toStdString());
        const bool refused = name != u"outro.csv";
        widgets::testing::ScriptedModalRunner windows;
        bool stillOpen = false;
        windows.plan([&](QDialog& d) {
            d.findChild<QLineEdit*>(s("fileNameEdit"))->setText(name);
            d.accept();
            stillOpen = d.result() != QDialog::Accepted;
        });
        if (refused)
            messages.expect(MsgType::Error, s("O arquivo \"%1\" é o banco de dados em uso e não pode ser substituído. "
                                              "Escolha outro nome.")
                                                .arg(folder.filePath(name)));
        FileChooser chooser(nullptr, s("Exportar"), FileChooser::Kind::SaveFile, folder.path());
        execModal(chooser);
        EXPECT_EQ(stillOpen, refused);
    }
    EXPECT_EQ(host.scalar(s("SELECT COUNT(*) FROM T")), data::Value(0));
}

// Every text the chooser shows (labels, buttons, tool tips, the list's columns, its menu, the
// side bar) is Portuguese, and each listed file is named by its extension.
TEST_F(FileChooserTest, EveryTextOfTheChooserIsPortuguese)
{
    QTemporaryDir folder;
    QFile(folder.filePath(s("relatorio.csv"))).open(QIODevice::WriteOnly);
    QDir(folder.path()).mkdir(s("sub"));
    static const QRegularExpression english(
        s("\\b(Look|Files?|Directory|Choose|Cancel|Open|Save|Back|Forward|Parent|Create|New|View|List|Detail|Name|"
          "Size|Type|Date|Modified|Computer|Folder|Rename|Delete|Show|hidden|Recent|Places|Find|Sidebar)\\b"));
    for (const FileChooser::Kind kind : {FileChooser::Kind::Folder, FileChooser::Kind::SaveFile}) {
        SCOPED_TRACE(kind == FileChooser::Kind::Folder ? "folder" : "file");
        widgets::testing::ScriptedModalRunner windows;
        QStringList texts;
        QString csvType;
        windows.plan([&](QDialog& d) {
            auto& chooser = static_cast<QFileDialog&>(d);
            lookAtEveryFile(chooser, folder.path());
            texts << d.windowTitle();
            for (auto* label : d.findChildren<QLabel*>())
                texts << label->text();
            for (auto* button : d.findChildren<QAbstractButton*>())
                texts << button->text() << button->toolTip();
            for (auto* action : d.findChildren<QAction*>())
                texts << action->text() << action->toolTip();
            for (auto* view : d.findChildren<QAbstractItemView*>()) {
                QAbstractItemModel* model = view->model();
                for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
                    for (int column = 0; column < model->columnCount(view->rootIndex()); ++column)
                        texts << model->index(row, column, view->rootIndex()).data().toString();
                for (int column = 0; column < model->columnCount(); ++column)
                    texts << model->headerData(column, Qt::Horizontal).toString();
            }
            auto* files = chooser.findChild<QFileSystemModel*>();
            csvType = files->type(files->index(folder.filePath(s("relatorio.csv"))));
            d.reject();
        });
        FileChooser chooser(nullptr, QString(), kind, folder.path());
        execModal(chooser);
        texts.removeAll(QString());
        ASSERT_FALSE(texts.isEmpty());
        for (const QString& text : texts)
            EXPECT_FALSE(english.match(text).hasMatch()) << text.toStdString();
        EXPECT_TRUE(texts.contains(kind == FileChooser::Kind::Folder ? s("Selecionar pasta") : s("Salvar como")));
        if (kind == FileChooser::Kind::SaveFile)
            EXPECT_EQ(csvType, s("Arquivo CSV"));
    }
}

} // namespace
