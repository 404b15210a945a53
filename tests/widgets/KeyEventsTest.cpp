// Key handlers of the controls, in the order the suite's windows run them.
#include "GuiTestSupport.h"

#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/DBGrid.h"
#include "widgets/Edits.h"
#include "widgets/Form.h"
#include "widgets/Pages.h"

#include <QVBoxLayout>

using namespace widgets;

class KeyEventsTest : public GuiTest {
protected:
    KeyEventsTest()
    {
        layout = new QVBoxLayout(&form);
        code = new Edit(&form, QStringLiteral("DBEdit5"));
        next = new Edit(&form, QStringLiteral("DBEdit6"));
        button = new SpeedButton(&form, QStringLiteral("SpeedButton1"), QStringLiteral("..."));
        layout->addWidget(code);
        layout->addWidget(button);
        layout->addWidget(next);
    }

    Form form;
    QVBoxLayout* layout;
    Edit* code;
    Edit* next;
    SpeedButton* button;
};

TEST_F(KeyEventsTest, F3InACodeEditRunsTheLookupButton)
{
    int lookups = 0;
    button->OnClick = [&](QObject*) { ++lookups; };
    code->OnKeyDown = [&](QObject* sender, int& key, Qt::KeyboardModifiers) {
        EXPECT_EQ(sender, code);
        if (key == 114)
            button->Click();
    };
    showActive(form);
    code->setFocus();
    QTest::keyClick(code, Qt::Key_F3);
    QTest::keyClick(code, Qt::Key_F4);
    EXPECT_EQ(lookups, 1);
}

TEST_F(KeyEventsTest, ControlKeyDownRunsOnceBeforeTheWindowsKeyPress)
{
    QStringList order;
    code->OnKeyDown = [&](QObject*, int& key, Qt::KeyboardModifiers) {
        order << QStringLiteral("control %1").arg(key);
        if (key == 46)
            key = 0;  // swallows Delete
    };
    code->OnKeyPress = [&](QObject*, QChar& key) {
        order << QStringLiteral("char %1").arg(key);
        if (key == u'a')
            key = u'b';
    };
    form.OnKeyPress = [&](QObject*, QChar& key) {
        order << QStringLiteral("form %1").arg(key == u'\r' ? QStringLiteral("Enter") : QString(key));
        if (key == u'\r')
            key = QChar();
    };
    showActive(form);
    code->setFocus();
    QTest::keyClick(code, Qt::Key_A);
    QTest::keyClick(code, Qt::Key_Return);
    code->setText(QStringLiteral("xyz"));
    code->setCursorPosition(0);
    QTest::keyClick(code, Qt::Key_Delete);
    QTest::keyClick(code, Qt::Key_F3);
    EXPECT_EQ(order, (QStringList{QStringLiteral("control 65"), QStringLiteral("form a"), QStringLiteral("char a"),
                                  QStringLiteral("control 13"), QStringLiteral("form Enter"),
                                  QStringLiteral("control 46"), QStringLiteral("control 114")}));
    EXPECT_EQ(code->text(), QStringLiteral("xyz"));  // Delete was swallowed
    code->clear();
    QTest::keyClick(code, Qt::Key_A);
    EXPECT_EQ(code->text(), QStringLiteral("b"));  // the handler replaced the character
}

TEST_F(KeyEventsTest, GridKeyDownSeesKeysTypedInItsCellEditor)
{
    auto table = sampleTable();
    data::DataSource source(table.get());
    auto* grid = new DBGrid(&form, QStringLiteral("cxGrid1"));
    grid->addColumn(QStringLiteral("NOME"));
    grid->setDataSource(&source);
    layout->addWidget(grid);
    QList<int> keys;
    grid->OnKeyDown = [&](QObject* sender, int& key, Qt::KeyboardModifiers) {
        EXPECT_EQ(sender, grid);
        keys << key;
    };
    showActive(form);
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    grid->edit(grid->model()->index(0, 0));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid);
    QTest::keyClick(editor, Qt::Key_X);
    QTest::keyClick(grid, Qt::Key_F3);
    EXPECT_EQ(keys, (QList<int>{88, 114}));
}

TEST_F(KeyEventsTest, PageShowAndComboCloseUpHandlers)
{
    PageControl pages(nullptr, QStringLiteral("PageControl1"));
    pages.addPage(QStringLiteral("TabSheet1"), QStringLiteral("Geral"));
    TabSheet* monitoramento = pages.addPage(QStringLiteral("TabSheet4"), QStringLiteral("Sistema Monitoramento"));
    int shows = 0;
    monitoramento->OnShow = [&](QObject* sender) {
        EXPECT_EQ(sender, monitoramento);
        ++shows;
    };
    pages.setActivePage(monitoramento);
    EXPECT_EQ(shows, 1);

    ComboBox combo(nullptr, QStringLiteral("cbxLayoutIntegracao"));
    combo.setItems({QStringLiteral("Nenhum"), QStringLiteral("Roteirizador")}, {QStringLiteral("0"), QStringLiteral("1")});
    int closeUps = 0, changes = 0;
    combo.OnCloseUp = [&](QObject*) { ++closeUps; };
    combo.OnChange = [&](QObject*) { ++changes; };
    combo.choose(1);
    combo.hidePopup();
    EXPECT_EQ(combo.valueOf(combo.currentIndex()), QStringLiteral("1"));
    EXPECT_EQ(combo.indexOfValue(QStringLiteral("0")), 0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(closeUps, 1);
}

// The window takes the text still typed in its focused edit into the record, before a command
// checks the record, without leaving the edit or running its exit handler.
TEST_F(KeyEventsTest, TakingThePendingValueWritesTheTypedTextAndStaysInTheEdit)
{
    auto table = sampleTable();
    data::DataSource source(table.get());
    auto* nome = new DBEdit(&form, QStringLiteral("DBEdit7"));
    nome->setDataSource(&source);
    nome->setDataField(QStringLiteral("NOME"));
    layout->addWidget(nome);
    int saidas = 0;
    nome->OnExit = [&](QObject*) { ++saidas; };
    showActive(form);
    nome->setFocus();
    nome->selectAll();
    QTest::keyClicks(nome, QStringLiteral("Filial"));
    EXPECT_EQ(table->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Matriz"));
    form.TakePendingValue();
    EXPECT_EQ(table->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Filial"));
    EXPECT_TRUE(table->editing());
    EXPECT_EQ(QApplication::focusWidget(), nome);
    EXPECT_EQ(saidas, 0);
}
