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

    // A database refusal is told in words, the database's own text under it as the detail.
    messages.expect(MsgType::Error, QStringLiteral("Já existe um registro com estes dados."));
    EXPECT_FALSE(runGuarded([] { throw data::DatabaseError(QStringLiteral("ORA-00001: restrição exclusiva violada")); }));
    messages.expect(MsgType::Error, QStringLiteral("Falha comum"));
    EXPECT_FALSE(runGuarded([] { throw std::runtime_error("Falha comum"); }));
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(messages.shown()[0].buttons, MsgButtons(mbOK));
    EXPECT_EQ(messages.shown()[0].detail, QStringLiteral("ORA-00001: restrição exclusiva violada"));
    EXPECT_TRUE(messages.shown()[1].detail.isEmpty());
}

TEST(DatabaseErrorText, SaysWhatTheRefusalMeansInWords)
{
    const struct {
        const char* database;
        const char* words;
    } cases[] = {
        {"ORA-01438: valor maior que a precisão permitida para a coluna ZEBLO_VEN.PARAMETROS.PERCENTUAL_LIMITE_TROCA "
         "(NUMBER(5,2))",
         "Um valor é maior do que o campo permite."},
        {"ORA-12899: valor muito grande para a coluna ZEBLO_VEN.PARAMETROS.CONDICAO_DESCONTO (máximo: 1)",
         "Um valor é maior do que o campo permite."},
        {"ORA-00054: recurso ocupado e obtido com NOWAIT especificado",
         "O registro está em uso por outro usuário. Tente novamente em instantes."},
        {"ORA-02292: restrição de integridade violada - registro filho localizado",
         "O registro não pode ser excluído: há outros registros que dependem dele."},
        {"ORA-01400: não é possível inserir NULL em ZEBLO_VEN.PARAMETROS.ID_EMPRESA",
         "Um campo obrigatório não foi preenchido."},
        // The suite's own routines raise texts written for the user.
        {"ORA-20001: Empresa 99 não cadastrada", "Empresa 99 não cadastrada"},
        {"database is locked", "O banco de dados recusou a operação."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(databaseErrorText(QString::fromUtf8(c.database)), QString::fromUtf8(c.words)) << c.database;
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
