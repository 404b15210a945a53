// The print frame's guarded buttons.
#include "FrameworkTestSupport.h"

#include "framework/TF_Print_FormXE.h"
#include "widgets/Edits.h"

#include <QVBoxLayout>

using namespace widgets;

// A report window whose preview clicks itself again while it runs.
class ReentrantReport : public TF_Print_FormXE {
public:
    ReentrantReport()
    {
        // Without the guard the nested preview click would call this handler again without end.
        B_Visualiza->OnClick = [this](QObject* sender) {
            ++previews;
            EXPECT_EQ(sender, B_Visualiza);
            EXPECT_TRUE(actionRunning());
            B_Visualiza->Click();  // a second click while the first is running
            B_Imprime->Click();    // the other button is guarded by the same flag
        };
        B_Imprime->OnClick = [this](QObject*) {
            // Counted before the throw, so a failed print still counts as one that started.
            ++prints;
            if (failPrint)
                throw data::DatabaseError(QStringLiteral("ORA-01013: operação cancelada"));
        };
    }
    int previews = 0;
    int prints = 0;
    bool failPrint = false;
};

class PrintFormTest : public FrameworkTest {};

TEST_F(PrintFormTest, ASecondClickWhileAnActionRunsDoesNothing)
{
    ReentrantReport report;
    report.AfterConstruction();
    report.B_Visualiza->click();
    // The one outer click gives one preview; both nested clicks were dropped and not queued, or
    // prints would be 1.
    EXPECT_EQ(report.previews, 1);
    EXPECT_EQ(report.prints, 0);
    EXPECT_FALSE(report.actionRunning());
    report.B_Visualiza->click();
    EXPECT_EQ(report.previews, 2);

    // A failing action frees the buttons again; the error box shows the message.
    report.failPrint = true;
    // The box has to be announced before the click. The handler's exception does not reach the
    // test: the frame turns the ORA-01013 text into this message.
    messages.expect(MsgType::Error, QStringLiteral("A operação foi cancelada."));
    report.B_Imprime->click();
    // This is the first print to get through, because the one tried inside the preview was
    // blocked.
    EXPECT_EQ(report.prints, 1);
    EXPECT_FALSE(report.actionRunning());
}

TEST_F(PrintFormTest, WithoutActionsTheButtonsOnlyEndTheEditOfTheFocusedControl)
{
    // The query and its source are declared before the report, so they are destroyed after the
    // bound edit that the report owns.
    data::Query list(db.get());
    openList(list);
    data::DataSource source(&list);
    TF_Print_FormXE report;
    report.setCaption(QStringLiteral("Fornecedores por UF"));
    auto* layout = new QVBoxLayout(report.clientArea());
    auto* edit = new DBEdit(report.clientArea(), QStringLiteral("DBEdit1"));
    edit->setDataSource(&source);
    edit->setDataField(QStringLiteral("NOME"));
    layout->addWidget(edit);
    EXPECT_TRUE(report.B_Exportar->isHidden());
    EXPECT_TRUE(report.B_Envia->isHidden());
    EXPECT_EQ(report.B_Visualiza->toolTip(), QStringLiteral("Exibir o relatório em vídeo"));

    // The record is put into edit state first, so that the typed text can go into NOME.
    list.edit();
    runner.plan([&](QDialog&) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("Digitado"));
        // The button has no OnClick here. The click still has to take the focus from the edit,
        // which is what moves "Digitado" from the control into the field.
        report.B_Visualiza->click();
        EXPECT_FALSE(edit->hasFocus());
        EXPECT_EQ(list.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Digitado"));
        EXPECT_TRUE(report.isVisible());
        report.B_Imprime->click();
        EXPECT_TRUE(report.isVisible());
        report.B_Sair->click();
    });
    report.ShowModal();
    EXPECT_FALSE(runner.lastLeftOpen());
    // The text reached the record but was not posted: ending the control's edit is not the same as
    // saving.
    EXPECT_EQ(list.state(), data::DataSetState::Edit);
    EXPECT_EQ(report.caption(), QStringLiteral("Fornecedores por UF"));
}
