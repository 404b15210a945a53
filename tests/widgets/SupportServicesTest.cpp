// The handler guard, the message-box service and the modal runner with their test doubles.
#include "GuiTestSupport.h"

#include "data/Errors.h"
#include "widgets/Form.h"
#include "widgets/HandlerGuard.h"

#include <QDialog>

using namespace widgets;

class HandlerGuardTest : public GuiTest {};

TEST_F(HandlerGuardTest, AbortIsSilentAndOtherErrorsShowTheirMessage)
{
    EXPECT_TRUE(runGuarded([] {}));
    EXPECT_FALSE(runGuarded([] { data::Abort(); }));
    EXPECT_TRUE(messages.shown().empty());

    messages.expect(MsgType::Error, QStringLiteral("ORA-00001: restrição exclusiva violada"));
    EXPECT_FALSE(runGuarded([] { throw data::DatabaseError(QStringLiteral("ORA-00001: restrição exclusiva violada")); }));
    messages.expect(MsgType::Error, QStringLiteral("Falha comum"));
    EXPECT_FALSE(runGuarded([] { throw std::runtime_error("Falha comum"); }));
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(messages.shown()[0].buttons, MsgButtons(mbOK));
}

TEST_F(HandlerGuardTest, GuardedPassesSignalArgumentsOnlyToHandlersThatTakeThem)
{
    int got = -1, calls = 0;
    auto withArg = guarded([&](int v) { got = v; });
    auto withoutArg = guarded([&] { ++calls; });
    withArg(7);
    withoutArg(true);
    EXPECT_EQ(got, 7);
    EXPECT_EQ(calls, 1);
}

TEST_F(HandlerGuardTest, ScriptedDoublesReportSurprises)
{
    QStringList failures;
    auto saved = widgets::testing::failureReporter();
    widgets::testing::failureReporter() = [&](const QString& what) { failures << what; };
    {
        widgets::testing::ScriptedMessages local;
        local.expect(QStringLiteral("Pergunta?"), mrNo);
        EXPECT_EQ(MessageDlg(QStringLiteral("Outra coisa"), MsgType::Confirmation, mbYesNo), mrNo);
        // Unplanned: the safest answer the box offers.
        EXPECT_EQ(MessageDlg(QStringLiteral("Sem plano"), MsgType::Confirmation, mbYesNoCancel), mrCancel);
        local.expect(QStringLiteral("Nunca mostrada"));
    }
    {
        widgets::testing::ScriptedModalRunner runner;
        QDialog dialog;
        EXPECT_EQ(execModal(dialog), 0);
    }
    widgets::testing::failureReporter() = saved;
    ASSERT_EQ(failures.size(), 4);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("Outra coisa")));
    EXPECT_TRUE(failures[1].contains(QStringLiteral("Sem plano")));
    EXPECT_TRUE(failures[2].contains(QStringLiteral("Nunca mostrada")));
    EXPECT_TRUE(failures[3].contains(QStringLiteral("Unplanned modal window")));
}

TEST_F(HandlerGuardTest, ModalRunnerRunsTheScriptWhileTheWindowIsShown)
{
    widgets::testing::ScriptedModalRunner runner;
    Form form;
    form.setCaption(QStringLiteral("Janela"));
    bool wasVisible = false;
    runner.plan([&](QDialog& d) {
        wasVisible = d.isVisible();
        static_cast<Form&>(d).setModalResult(mrOk);
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_TRUE(wasVisible);
    EXPECT_FALSE(form.isVisible());

    // A window closed with its close button answers Cancel.
    runner.plan([](QDialog& d) { d.close(); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
}
