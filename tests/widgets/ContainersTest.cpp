// Pages, tab strips, commands, forms, the declared controls and the folder chooser.
#include "GuiTestSupport.h"

#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/ControlFactory.h"
#include "widgets/Edits.h"
#include "widgets/Form.h"
#include "widgets/Pages.h"
#include "widgets/FileChooser.h"

#include <QCursor>
#include <QFileDialog>
#include <QImage>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace widgets;

// Exercises page controls, tab strips, buttons, menus, forms, declared controls and the folder
// chooser by driving real widgets and reading their state back. The fixture adds no members, so a
// test builds what it needs: top-level widgets live on the stack, and children made with new
// belong to their parent. Tests that depend on focus, keys or the mouse lay their controls out in
// a Form and call showActive() first, because focus needs an active window. Handlers are lambdas
// that count calls or steer the outcome, so a test sees both whether and how often they run.
class ContainersTest : public GuiTest {};

TEST_F(ContainersTest, NestedPagesCanBeHiddenShownAndDisabled)
{
    PageControl pages(nullptr, QStringLiteral("PageControl1"));
    TabSheet* geral = pages.addPage(QStringLiteral("tsGeral"), QStringLiteral("Geral"));
    TabSheet* fiscal = pages.addPage(QStringLiteral("tsFiscal"), QStringLiteral("Fiscal"));
    auto* inner = new PageControl(fiscal, QStringLiteral("PageControl2"));
    TabSheet* nfe = inner->addPage(QStringLiteral("tsNFe"), QStringLiteral("NF-e"));

    int changes = 0;
    // Set after the pages are added, so the count starts with the switch from geral to fiscal and
    // comes to exactly 1.
    pages.OnChange = [&](QObject*) { ++changes; };
    pages.setActivePage(fiscal);
    EXPECT_EQ(pages.activePage(), fiscal);
    EXPECT_EQ(changes, 1);

    // Hides the page that is active at this moment. Visibility belongs to the single tab, so geral
    // must stay visible.
    fiscal->setTabVisible(false);
    EXPECT_FALSE(fiscal->tabVisible());
    EXPECT_TRUE(geral->tabVisible());
    fiscal->setTabVisible(true);
    EXPECT_TRUE(fiscal->tabVisible());

    // The sheet's own flag and Qt's isEnabled() must agree, since Qt disables the children of a
    // disabled widget and so the controls on the page go with it.
    nfe->setPageEnabled(false);
    EXPECT_FALSE(nfe->pageEnabled());
    EXPECT_FALSE(nfe->isEnabled());
    // A sheet reports the page control that made it, not the outer one further up the parent
    // chain.
    EXPECT_EQ(nfe->pageControl(), inner);
    EXPECT_EQ(fiscal->caption(), QStringLiteral("Fiscal"));
}

TEST_F(ContainersTest, FocusControlActivatesTheNestedPagesThatHoldIt)
{
    Form form;
    auto* layout = new QVBoxLayout(&form);
    auto* pages = new PageControl(&form, QStringLiteral("PageControl1"));
    layout->addWidget(pages);
    TabSheet* geral = pages->addPage(QStringLiteral("tsGeral"), QStringLiteral("Geral"));
    TabSheet* fiscal = pages->addPage(QStringLiteral("tsFiscal"), QStringLiteral("Fiscal"));
    new QVBoxLayout(geral);
    auto* innerLayout = new QVBoxLayout(fiscal);
    auto* inner = new PageControl(fiscal, QStringLiteral("PageControl2"));
    innerLayout->addWidget(inner);
    inner->addPage(QStringLiteral("tsICMS"), QStringLiteral("ICMS"));
    TabSheet* nfe = inner->addPage(QStringLiteral("tsNFe"), QStringLiteral("NF-e"));
    auto* edit = new Edit(nfe, QStringLiteral("DBEdit12"));
    (new QVBoxLayout(nfe))->addWidget(edit);
    showActive(form);
    // The first page added is current at the start. Without this check the test could pass with no
    // page switched at all.
    ASSERT_EQ(pages->activePage(), geral);
    // The edit is hidden twice over: fiscal lies behind geral, and nfe behind tsICMS. A control on
    // a hidden page cannot hold the focus, so both levels have to be activated before the focus is
    // set.
    FocusControl(edit);
    EXPECT_EQ(pages->activePage(), fiscal);
    EXPECT_EQ(inner->activePage(), nfe);
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(ContainersTest, AFocusedRadioGroupOrCheckBoxShowsTheFocusWithoutATabPressed)
{
    Form form;
    auto* layout = new QVBoxLayout(&form);
    auto* group = new DBRadioGroup(&form, QStringLiteral("rgTipo"), QStringLiteral("Tipo"));
    group->setItems({QStringLiteral("Atacado"), QStringLiteral("Varejo")});
    auto* box = new DBCheckBox(&form, QStringLiteral("DBCheckBox1"));
    box->setText(QStringLiteral("Ativo"));
    auto* edit = new Edit(&form, QStringLiteral("Edit1"));
    layout->addWidget(group);
    layout->addWidget(box);
    layout->addWidget(edit);
    showActive(form);
    // The list type is spelled out because the two pointers have different types, from which a
    // plain braced list could not be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{group->button(0), box}) {
        SCOPED_TRACE(control->objectName().toStdString());
        // The focus goes to the edit first, so that the picture taken next shows the control
        // without it.
        edit->setFocus(Qt::OtherFocusReason);
        const QImage without = control->grab().toImage();
        control->setFocus(Qt::OtherFocusReason);  // as a check sends the user back to it
        ASSERT_TRUE(control->hasFocus());
        // The focus came with OtherFocusReason and no key press. Qt styles may draw the focus
        // frame only after keyboard navigation, in which case both pictures would be equal and the
        // user would not see where the focus is.
        EXPECT_NE(control->grab().toImage(), without);
    }
}

TEST_F(ContainersTest, ASpeedButtonIsDrawnAsItStandsAfterTheWindowItsClickOpened)
{
    Form form;
    auto* layout = new QVBoxLayout(&form);
    auto* button = new SpeedButton(&form, QStringLiteral("SpeedButton1"), QStringLiteral("..."));
    auto* edit = new Edit(&form, QStringLiteral("Edit1"));
    layout->addWidget(button);
    layout->addWidget(edit);
    showActive(form);
    QTest::mouseMove(button);
    // The pointer has to be over the button first, or the last check of underMouse() would prove
    // nothing.
    ASSERT_TRUE(button->underMouse());
    button->OnClick = [&](QObject*) {
        // The search window takes the mouse; the user picks a row far from the button.
        QCursor::setPos(edit->mapToGlobal(edit->rect().center()));
    };
    // The handler runs inside this click and moves the pointer to the edit. When the call returns,
    // the button must be neither down nor hovered, or it would be painted as if the mouse were
    // still on it.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(button->isDown());
    EXPECT_FALSE(button->underMouse());
}

TEST_F(ContainersTest, TabStripIsBuiltAtRunTime)
{
    TabControl tabs(nullptr, QStringLiteral("TabControl1"));
    int changes = 0;
    // Installed before the first setTabs(), so a change reported while the tabs are being filled
    // would be counted.
    tabs.OnChange = [&](QObject*) { ++changes; };
    tabs.setTabs({QStringLiteral("Empresa 1"), QStringLiteral("Empresa 2")});
    EXPECT_EQ(changes, 0);  // building the tabs is no user change
    EXPECT_EQ(tabs.tabs(), (QStringList{QStringLiteral("Empresa 1"), QStringLiteral("Empresa 2")}));
    tabs.setTabIndex(1);
    EXPECT_EQ(tabs.tabIndex(), 1);
    EXPECT_EQ(changes, 1);
    // A second call replaces the tabs instead of adding to them. The selected index 1 no longer
    // exists afterwards, and one tab is left.
    tabs.setTabs({QStringLiteral("Única")});
    EXPECT_EQ(tabs.count(), 1);
}

TEST_F(ContainersTest, SpeedButtonsShowHintsOnlyWhenAskedAndRunTheirHandler)
{
    ToolBar bar(nullptr, QStringLiteral("ToolBar1"));
    // The last argument, false, keeps the hint out of the tool tip while hint() still returns it.
    // Left out, as for btnSair, the tool tip shows it.
    SpeedButton* novo = bar.addButton(QStringLiteral("btnNovo"), QStringLiteral("&Novo"), QStringLiteral("Cria"), false);
    SpeedButton* sair = bar.addButton(QStringLiteral("btnSair"), QStringLiteral("&Sair"), QStringLiteral("Fechar"));
    EXPECT_EQ(novo->toolTip(), QString());
    EXPECT_EQ(novo->hint(), QStringLiteral("Cria"));
    EXPECT_EQ(sair->toolTip(), QStringLiteral("Fechar"));
    EXPECT_EQ(sair->size(), QSize(70, 26));
    EXPECT_TRUE(sair->autoRaise());

    int clicks = 0;
    novo->OnClick = [&](QObject* sender) {
        EXPECT_EQ(sender, novo);
        ++clicks;
        // Throws data::EAbort after the click is counted, so both ways of clicking below meet the
        // same exception.
        data::Abort();
    };
    novo->click();  // the user's click goes through the guard: the abort is silent
    EXPECT_EQ(clicks, 1);
    // Click() and Qt's click() differ by one capital letter. click() passes through the guard,
    // which matters because exceptions must not escape into Qt's event handling; Click() lets the
    // exception reach its caller.
    EXPECT_THROW(novo->Click(), data::EAbort);  // code that clicks sees the error
}

TEST_F(ContainersTest, PopupMenuShortcutsWorkInTheWindowUnlessHidden)
{
    Form form;
    auto* layout = new QVBoxLayout(&form);
    auto* edit = new Edit(&form, QStringLiteral("Edit1"));
    layout->addWidget(edit);
    // Declared after the form, so it is destroyed first and leaves the form's children; in the
    // other order the form would delete an object on the stack.
    PopupMenu menu(&form, QStringLiteral("Main_PopupMenu"));
    MenuItem* localizar = menu.addItem(QStringLiteral("Localizar"), QStringLiteral("Localizar"), Qt::Key_F9);
    MenuItem* sair = menu.addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::CTRL | Qt::Key_F4));
    // Attaching is what makes the shortcuts work in the window: the keys below go to the edit, and
    // the menu is not opened.
    menu.attachTo(&form);
    int found = 0, closed = 0;
    localizar->OnClick = [&](QObject*) { ++found; };
    sair->OnClick = [&](QObject*) { ++closed; };
    // Hiding an item must also switch off its shortcut, so F9 leaves found at 0 while Ctrl+F4
    // still runs the visible item.
    localizar->setVisible(false);

    showActive(form);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F4, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_F9);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(found, 0);
    // A disabled item loses its shortcut in the same way, so closed stays at 1.
    sair->setEnabled(false);
    QTest::keyClick(edit, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(menu.item(QStringLiteral("Sair1")), sair);
}

TEST_F(ContainersTest, FormPreviewsKeysAndItsCloseHandlerCanRefuse)
{
    Form form;
    auto* layout = new QVBoxLayout(&form);
    auto* first = new Edit(&form, QStringLiteral("Edit1"));
    auto* second = new Edit(&form, QStringLiteral("Edit2"));
    layout->addWidget(first);
    layout->addWidget(second);
    QString seen;
    // The form sees the key before the focused edit does, and gets it by reference: setting it to
    // a null QChar swallows it. Typing "axb" therefore gives "axb" in seen but "ab" in the edit.
    // The sender is the edit, not the form.
    form.OnKeyPress = [&](QObject* sender, QChar& key) {
        seen += key;
        if (key == u'x')
            key = QChar();  // swallowed before the edit sees it
        EXPECT_EQ(sender, first);
    };
    // Captured by reference, so changing it later lifts the refusal without a new handler.
    bool allowClose = false;
    // caNone keeps the form open and makes Close() return false. An action left as it came lets
    // the close go through.
    form.OnClose = [&](QObject*, CloseAction& action) {
        if (!allowClose)
            action = CloseAction::caNone;
    };
    showActive(form);
    first->setFocus();
    QTest::keyClicks(first, QStringLiteral("axb"));
    EXPECT_EQ(seen, QStringLiteral("axb"));
    EXPECT_EQ(first->text(), QStringLiteral("ab"));

    EXPECT_FALSE(form.Close());
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(first, Qt::Key_Escape);  // Escape does not close the suite's windows
    EXPECT_TRUE(form.isVisible());
    allowClose = true;
    EXPECT_TRUE(form.Close());
    EXPECT_FALSE(form.isVisible());
}

TEST_F(ContainersTest, FormsRenderOffscreenWithoutBeingShown)
{
    Form form;
    form.setCaption(QStringLiteral("Parâmetros"));
    int created = 0;
    form.OnCreate = [&](QObject*) { ++created; };
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(new Edit(&form, QStringLiteral("Edit1")));
    form.AfterConstruction();
    // The second call must not run OnCreate again, which is why created is 1 at the end.
    form.AfterConstruction();
    // grab() paints the widget into a pixmap without showing it, so isVisible() has to remain
    // false.
    const QPixmap picture = form.grab();
    EXPECT_FALSE(picture.isNull());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(created, 1);
}

TEST_F(ContainersTest, DeclaredControlsAreNamedAndBound)
{
    auto table = sampleTable();
    data::DataSource source(table.get());
    // Declared after the table and the source, so it is destroyed before them and takes the bound
    // controls made on it along.
    QWidget page;
    // Members that a declaration leaves out keep their defaults; DBEdit1 names no kind and becomes
    // a DBEdit.
    const std::vector<ControlDecl> decls = {
        {.name = QStringLiteral("DBEdit1"), .caption = QStringLiteral("Nome"), .field = QStringLiteral("NOME")},
        {.name = QStringLiteral("DBCheckBox1"),
         .caption = QStringLiteral("Ativo"),
         .field = QStringLiteral("FLAG"),
         .kind = ControlKind::CheckBox},
        {.name = QStringLiteral("DBRadioGroup1"),
         .caption = QStringLiteral("Tipo"),
         .field = QStringLiteral("TIPO"),
         .kind = ControlKind::RadioGroup,
         .items = {QStringLiteral("Atacado"), QStringLiteral("Balcão")},
         .values = {QStringLiteral("A"), QStringLiteral("B")},
         .columns = 2},
        {.name = QStringLiteral("DBEdit2"),
         .caption = QStringLiteral("Hora"),
         .field = QStringLiteral("NOME"),
         .editMask = QStringLiteral("!90:00;1;_"),
         .labelName = QStringLiteral("Label2")},
    };
    const auto controls = buildControls(&page, decls, &source);
    // One entry for each declaration. The label found below as Label2 is not counted.
    ASSERT_EQ(controls.size(), 4u);
    auto* edit = page.findChild<DBEdit*>(QStringLiteral("DBEdit1"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("Matriz"));
    EXPECT_TRUE(page.findChild<DBCheckBox*>(QStringLiteral("DBCheckBox1"))->isChecked());
    auto* group = page.findChild<DBRadioGroup*>(QStringLiteral("DBRadioGroup1"));
    // TIPO holds "B", the second of the values, hence index 1.
    EXPECT_EQ(group->itemIndex(), 1);
    EXPECT_EQ(group->columns(), 2);
    EXPECT_EQ(page.findChild<DBEdit*>(QStringLiteral("DBEdit2"))->editMask().source(), QStringLiteral("!90:00;1;_"));
    EXPECT_NE(page.findChild<QLabel*>(QStringLiteral("Label2")), nullptr);
}

TEST_F(ContainersTest, FolderChooserReturnsTheChosenFolderOrNothing)
{
    QTemporaryDir dir;
    // Answers the dialogs in place of a user. The plans are used in the order they are added: the
    // first call accepts, the second cancels.
    widgets::testing::ScriptedModalRunner runner;
    runner.plan([&](QDialog& d) {
        // The cast holds only while SelectDirectory() opens a QFileDialog; another dialog class
        // here would be undefined behaviour.
        static_cast<QFileDialog&>(d).setDirectory(dir.path());
        d.done(QDialog::Accepted);
    });
    runner.plan([](QDialog& d) { d.reject(); });
    QString chosen = QStringLiteral("/nao/existe");
    EXPECT_TRUE(SelectDirectory(QStringLiteral("Pasta"), chosen));
    // Compared as canonical paths, because a temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(QDir(chosen).canonicalPath(), QDir(dir.path()).canonicalPath()) << chosen.toStdString();
    QString untouched = QStringLiteral("/tmp");
    EXPECT_FALSE(SelectDirectory(QStringLiteral("Pasta"), untouched));
    // On cancel the caller's string must keep what it held, so a caller may pass its current
    // setting directly.
    EXPECT_EQ(untouched, QStringLiteral("/tmp"));
}
