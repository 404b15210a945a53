// "Certificado Inspeção Sanitária" and "Devolução Nota de Saída": the certificate notes through
// their dialog (stored at once, whole), and the returns page's code fields and show rules.
#include "TestSession.h"

#include "data/Errors.h"
#include "data/Field.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheCertificadoInspecao.h"
#include "parametros/editor/CodeLookup.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/ControlFactory.h"
#include "widgets/DBGrid.h"
#include "widgets/Edits.h"
#include "widgets/Pages.h"
#include "widgets/testing/GTestDoubles.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using data::Value;
using parametros::editor::CodeLookup;
using parametros_test::s;
using parametros_test::TestSession;
using widgets::MsgType;
using widgets::testing::ScriptedMessages;
using widgets::testing::ScriptedModalRunner;

namespace {

// Shared by notas() and nota(), so the rows a test seeds and the rows it reads back come from the
// same table.
const QString kNotas = s("ZEBLO_VEN.PARAMETROS_OBS_CERTIFICADO");

// Each test gets a fresh session seeded by the constructor, then opens the editor through abre().
// Messages and dialogs are answered by scripts that must be queued before the click that needs
// them, and the code search is replaced by a recorder for the life of the fixture.
class PaginaInspecaoDevolucaoTest : public ::testing::Test {
protected:
    // Everything seeded here has to exist before a form opens. The lookup rows come in accepted
    // and refused variants, so that one field can be tried both ways.
    PaginaInspecaoDevolucaoTest()
    {
        widgets::testing::reportFailuresToGTest();
        // Three companies exist but only 1 and 2 get a parameter row. Company 3 stays without one,
        // so a test can insert it or create it through the editor.
        for (int codigo : {1, 2, 3})
            session.addCompany(codigo, s("Empresa %1").arg(codigo));
        session.addParametros(1, armazenavel({}));
        // Company 2 has stored its cancellation instruction and occurrence.
        session.addParametros(2, armazenavel({{s("INSTRUCAO_COB_CANCELAMENTO"), s("01")},
                                              {s("OCORRENCIA_PAGAR_CANCELAMENTO"), 11},
                                              {s("ABATIMENTO_TITULO_DEVOLUCAO"), 1},
                                              {s("CODIGO_BAIXA_DEVOLUCAO"), 1}}));

        // Instructions: 01 a rebate, 02 a rebate that reverses the commission, 03 no rebate.
        for (const auto& [codigo, campo, estorno] :
             {std::tuple{"01", "A", 0}, std::tuple{"02", "A", 1}, std::tuple{"03", "V", 0}})
            session.insert(s("ZEBLO_FIN.INSTRUCAO_COBRANCA"), {{s("CODIGO_INSTRUCAO_COBRANCA"), s(codigo)},
                                                               {s("DESCRICAO"), s("Instrução %1").arg(s(codigo))},
                                                               {s("CAMPO_MODIFICACAO"), s(campo)},
                                                               {s("TIPO_MODIFICACAO"), s("S")},
                                                               {s("GERA_ESTORNO_COMISSAO"), estorno}});
        // Occurrence 11 is the one the cancellation field accepts; 12 differs only in its
        // CAMPO_MODIFICACAO ("V" instead of "A") and must be refused.
        for (const auto& [id, campo] : {std::pair{11, "A"}, std::pair{12, "V"}})
            session.insert(s("ZEBLO_FIN.OCORRENCIA_PAGAR"), {{s("ID_OCORRENCIA_PAGAR"), id},
                                                             {s("DESCRICAO"), s("Ocorrência %1").arg(id)},
                                                             {s("CAMPO_MODIFICACAO"), s(campo)}});
        // CR has operation C and passes as a credit species, DB has operation D and does not. Both
        // exist, so the refusal of DB comes from its operation and not from a missing row.
        for (const auto& [seq, codigo, operacao] : {std::tuple{1, "CR", "C"}, std::tuple{2, "DB", "D"}})
            session.insert(s("ZEBLO_FIN.ESPECIE_COMISSAO"), {{s("SEQUENCIAL_ESPECIE_COMISSAO"), seq},
                                                             {s("CODIGO_ESPECIE"), s(codigo)},
                                                             {s("NOME"), s("Espécie %1").arg(s(codigo))},
                                                             {s("OPERACAO"), s(operacao)}});
        // Type 21 is marked only for receiving and 22 only for paying, so typing 22 into the
        // receiving field must fail although the type exists. Type 1 carries neither mark and
        // serves the rebate's write-off field.
        for (const auto& [codigo, tipo, receber, pagar] :
             {std::tuple{1, "N", 0, 0}, std::tuple{21, "CD", 1, 0}, std::tuple{22, "CD", 0, 1}})
            session.insert(s("ZEBLO_FIN.TIPO_BAIXA"), {{s("CODIGO_TIPO_BAIXA"), codigo},
                                                       {s("DESCRICAO"), s("Baixa %1").arg(codigo)},
                                                       {s("TIPO"), s(tipo)}, {s("RECEBER"), receber},
                                                       {s("PAGAR"), pagar}});
        // Account 1234 of company 1 (inactive, still accepted) and 5678 of company 2.
        for (const auto& [seq, empresa, numero, ativa] : {std::tuple{31, 1, 1234, "N"}, std::tuple{32, 2, 5678, "S"}})
            session.insert(s("ZEBLO_FIN.CONTA_CORRENTE"), {{s("SEQUENCIAL_CONTA_CORRENTE"), seq},
                                                           {s("CODIGO_EMPRESA"), empresa}, {s("NUMERO_CONTA"), numero},
                                                           {s("NOME"), s("Conta %1").arg(numero)}, {s("ATIVA"), s(ativa)}});

        // The search function is shared by the whole process, reached through a reference. The old
        // one is kept here so the destructor can put it back.
        anterior = CodeLookup::search();
        CodeLookup::search() = [this](const QString& sql, int, int, int) {
            buscas << sql;
            return Value();
        };
    }
    // The body runs before the members are destroyed, so the recorder is uninstalled while buscas
    // still exists. Without this the next test would call into a dead fixture.
    ~PaginaInspecaoDevolucaoTest() override { CodeLookup::search() = anterior; }

    // The list is taken by value and two columns are appended to it; with {} the result is just
    // those two. It serves both for rows inserted straight into the table and for values set field
    // by field in a new row.
    static parametros_test::Columns armazenavel(parametros_test::Columns columns)
    {
        columns.emplace_back(s("IMPRIME_ETQ_CLIENTE_EXPEDICAO"), Value(s("N")));
        columns.emplace_back(s("TABELA_PRECO_DESCENTRALIZADA"), Value(1));
        return columns;
    }

    // Opens the list form, then the editor on the company's row, and runs the script while the
    // editor is open. Code 0 asks for a new row. When the script leaves the editor open with the
    // row still being edited, the changes are dropped, so a test has to save explicitly whatever
    // it wants kept.
    void abre(int codigo, const std::function<void(TF_ParametrosVendaDetalhe&, TF_ParametrosVenda&)>& script)
    {
        TF_ParametrosVenda list;
        list.show();
        // Queued before the click below, because the click does not return until the editor has
        // closed; a script planned afterwards would never get its turn.
        windows.plan([&](QDialog&) {
            // The editor comes from the form's global pointer, not from the dialog passed in; the
            // cast gives null if that pointer is empty or holds another type.
            auto* editor = qobject_cast<TF_ParametrosVendaDetalhe*>(parametros::F_ParametrosVendaDetalhe.data());
            ASSERT_NE(editor, nullptr);
            script(*editor, list);
            // A script may already have closed the editor, hence the test for visibility. A failed
            // ASSERT inside the script only returns from the script, so this cleanup still runs.
            // Cancelling comes first, so that B_Sair finds no edit in progress.
            if (editor->isVisible() && list.MainTable->editing()) {
                list.MainTable->cancel();
                editor->B_Sair->Click();
            }
        });
        if (codigo == 0) {
            list.btnNovo->Click();
        } else {
            // A company without a parameter row ends abre() here, before the editor opens and with
            // the script not run.
            ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(codigo)}));
            list.btnAltera->Click();
        }
        // A script still pending means the click opened no editor. Without this check such a test
        // would pass having verified nothing.
        EXPECT_EQ(windows.pending(), 0);
    }

    // A missing control is recorded as a failure but null is still returned, since ASSERT cannot
    // be used in a function that returns a value. A caller that dereferences the result directly
    // will crash on a wrong name.
    template <class T = QWidget>
    static T* find(TF_ParametrosVendaDetalhe& editor, const char* name)
    {
        T* w = editor.controleChamado<T>(s(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The stored notes as "id:company:general:length of the body".
    QStringList notas()
    {
        // Reads the database directly and not the editor's dataset, so a test can call it while
        // the editor is open to see what has really been stored.
        data::Query q(&session.db());
        // Ordering by the first column, the id, gives the list a fixed order, so tests can compare
        // it whole.
        q.sql().setText(s("SELECT ID_PARAMETROS_OBS_CERTIFICADO, CODIGO_EMPRESA, OBSERVACAO_GERAL, OBSERVACAO_CORPO FROM %1 "
                          "ORDER BY 1")
                            .arg(kNotas));
        q.open();
        QStringList result;
        // Only the body's length is kept, which makes a truncated body obvious without a huge
        // string in the expectation. An empty body counts as 0.
        for (; !q.eof(); q.next())
            result << s("%1:%2:%3:%4").arg(q.field(0).asString(), q.field(1).asString(), q.field(2).asString(),
                                           QString::number(q.field(3).asString().size()));
        return result;
    }
    // Inserts straight into the table without going through the dialog. The tests call it before
    // abre(), so the editor finds the notes when it loads its list.
    void nota(int id, int empresa, const QString& geral, const QString& corpo)
    {
        session.insert(kNotas, {{s("ID_PARAMETROS_OBS_CERTIFICADO"), id}, {s("CODIGO_EMPRESA"), empresa},
                                {s("OBSERVACAO_GERAL"), geral}, {s("OBSERVACAO_CORPO"), corpo}});
    }

    // Declared first, so it is ready before the constructor body seeds it and is destroyed after
    // the other members.
    TestSession session;
    ScriptedMessages messages;
    ScriptedModalRunner windows;
    CodeLookup::SearchFn anterior;
    // The SQL of each search in the order run. It is not emptied between clicks, so a test that
    // counts per button must clear it itself.
    QStringList buscas;
};

// Modifying a note whose body is longer than the list once showed stores the whole body back;
// a note added and one deleted are stored at once, whatever becomes of the row; with an empty
// list, modify and delete do nothing.
TEST_F(PaginaInspecaoDevolucaoTest, CertificateNotesRoundTripWholeAndStoreAtOnce)
{
    // 600 characters plus the four of " fim" typed below must come back as 604; a body cut
    // anywhere on the way would give a smaller number.
    const QString corpoLongo = QString(600, u'c');
    // The ids start at 5, which leaves 1 free for the note added later through the dialog.
    nota(5, 1, s("Resfriado"), corpoLongo);
    nota(6, 1, s("Congelado"), s("Curto"));
    // A note of another company: it must stay out of company 1's list and still be there,
    // unchanged, at the end.
    nota(7, 2, s("Outra empresa"), s("Curto"));
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        data::Query& lista = editor.Q_Certificado_Inspecao;
        // Two of the three seeded notes, because the list holds only those of the row's company.
        ASSERT_EQ(lista.recordCount(), 2);
        auto* dialogo = editor.F_CertificadoInspecao;

        // Modify (the button, then a double click), the body shown whole.
        ASSERT_TRUE(lista.locate(s("ID_PARAMETROS_OBS_CERTIFICADO"), {Value(5)}));
        windows.plan([&](QDialog&) {
            EXPECT_EQ(dialogo->DBMemo2->toPlainText(), corpoLongo);
            // The cursor is moved to the end in both memos because keys go in where it stands; the
            // expected texts rely on the additions being appended.
            dialogo->DBMemo1->setFocus();
            dialogo->DBMemo1->moveCursor(QTextCursor::End);
            QTest::keyClicks(dialogo->DBMemo1, s(" a 4 graus"));
            dialogo->DBMemo2->setFocus();
            dialogo->DBMemo2->moveCursor(QTextCursor::End);
            QTest::keyClicks(dialogo->DBMemo2, s(" fim"));
            dialogo->B_Grava->Click();
        });
        find<widgets::SpeedButton>(editor, "b_ModificaObs")->Click();
        // Checked while the parameter row is still open and unsaved, which is what proves that the
        // dialog stores the note by itself.
        EXPECT_EQ(notas(), (QStringList{s("5:1:Resfriado a 4 graus:604"), s("6:1:Congelado:5"),
                                        s("7:2:Outra empresa:5")}));
        // This time the dialog is left through B_Sair with nothing typed. The point is only that a
        // double click opens it.
        windows.plan([&](QDialog&) { dialogo->B_Sair->Click(); });
        editor.controleChamado<widgets::DBGrid>(s("DBGrid3"))->OnDblClick(nullptr);

        // Add, through the pop-up item.
        windows.plan([&](QDialog&) {
            EXPECT_EQ(dialogo->DBText1->text(), s("1"));
            // Only the first memo is filled in, so the new note ends up with a body of length 0.
            QTest::keyClicks(dialogo->DBMemo1, s("Nova"));
            dialogo->B_Grava->Click();
        });
        find<widgets::PopupMenu>(editor, "PopupMenu4")->item(s("MenuItem1"))->Click();
        EXPECT_EQ(lista.recordCount(), 3);

        // A title click sorts the list by that column.
        widgets::DBGrid* grade = find<widgets::DBGrid>(editor, "DBGrid3");
        grade->OnTitleClick(*grade->columnByField(s("OBSERVACAO_GERAL")));
        // Sorting need not leave the cursor on the first row, so it is moved there. In order the
        // notes are Congelado, Nova, Resfriado; the cursor is thus on note 6, the one the deletion
        // below removes.
        lista.first();
        EXPECT_EQ(lista.fieldByName(s("OBSERVACAO_GERAL")).asString(), s("Congelado"));

        // Delete, asking first; "No" keeps it.
        messages.expect(MsgType::Confirmation, s("Deseja excluir registro?"), widgets::mrNo);
        // Answered with "No", this click must leave both the note and the cursor as they are, so
        // that the second click asks about the same note.
        find<widgets::SpeedButton>(editor, "b_ExcluiObs")->Click();
        messages.expect(MsgType::Confirmation, s("Deseja excluir registro?"), widgets::mrYes);
        find<widgets::SpeedButton>(editor, "b_ExcluiObs")->Click();
        EXPECT_EQ(messages.pending(), 0);
        // Three notes less the one deleted. Had the "No" been ignored, there would be one left.
        EXPECT_EQ(lista.recordCount(), 2);
        // The row is left unsaved: the notes stay as stored.
    });
    // Read after abre() has cancelled the row. The edit to 5, the new note 1 and the removal of 6
    // all survive, and company 2's note 7 is untouched.
    EXPECT_EQ(notas(), (QStringList{s("1:1:Nova:0"), s("5:1:Resfriado a 4 graus:604"), s("7:2:Outra empresa:5")}));

    // Company 3 has no notes: modify and delete (buttons, pop-up, double click) do nothing.
    session.addParametros(3, armazenavel({}));
    abre(3, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        EXPECT_TRUE(editor.Q_Certificado_Inspecao.isEmpty());
        // No dialog is planned and no question expected for any of these actions, as each must
        // stop on finding the list empty.
        find<widgets::SpeedButton>(editor, "b_ModificaObs")->Click();
        find<widgets::SpeedButton>(editor, "b_ExcluiObs")->Click();
        find<widgets::PopupMenu>(editor, "PopupMenu4")->item(s("MenuItem2"))->Click();
        find<widgets::PopupMenu>(editor, "PopupMenu4")->item(s("MenuItem3"))->Click();
        find<widgets::DBGrid>(editor, "DBGrid3")->OnDblClick(nullptr);
        EXPECT_EQ(windows.pending(), 0);
        EXPECT_TRUE(editor.Q_Certificado_Inspecao.isEmpty());
        // A disabled button is not run by its pop-up item.
        find<widgets::SpeedButton>(editor, "b_AdicionaObs")->setEnabled(false);
        // The item goes by the state of its button, so with the button disabled no dialog opens.
        // Had a note been added, the count below would be four.
        find<widgets::PopupMenu>(editor, "PopupMenu4")->item(s("MenuItem1"))->Click();
    });
    EXPECT_EQ(notas().size(), 3);
}

// Adding the first note to a company not stored yet stores its row first (with every check of
// "Grava"); the row and the note stay stored when the editor is then left without saving.
TEST_F(PaginaInspecaoDevolucaoTest, AddingANoteToANewCompanyStoresItsRowFirst)
{
    // Set before the editor opens, since the new row takes its company from the session; the
    // script never fills in the company code.
    session.library().SetEmpresa(3);
    abre(0, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        data::DataSet& row = *list.MainTable;
        // Six columns are filled: the four listed and the two armazenavel() appends. They are
        // there to satisfy the checks that run when the row is stored; the second half of the test
        // shows one of them refusing.
        for (const auto& [coluna, valor] : armazenavel({{s("CODIGO_BAIXA_CANCELAMENTO_NOTA"), Value(1)},
                                                        {s("CODIGO_INSTRUCAO_CANCELAMENTO"), Value(s("01"))},
                                                        {s("SERIE_NFE_ENT_PRODUTOR_RURAL"), Value(920)},
                                                        {s("SERIE_NFE_SAI_PRODUTOR_RURAL"), Value(921)}}))
            row.fieldByName(coluna).setValue(valor);
        auto* dialogo = editor.F_CertificadoInspecao;
        windows.plan([&](QDialog&) {
            QTest::keyClicks(dialogo->DBMemo1, s("Primeira"));
            dialogo->B_Grava->Click();
        });
        // One click does two things in order: it stores the parameter row, then runs the note
        // dialog planned above.
        find<widgets::SpeedButton>(editor, "b_AdicionaObs")->Click();
        EXPECT_TRUE(editor.isVisible());
        // The state was Insert when the editor opened. Edit shows that the row was stored and then
        // reopened, so the user can go on working in it.
        EXPECT_EQ(row.state(), data::DataSetState::Edit);
        EXPECT_FALSE(editor.DBLookupComboBox1->isEnabled());
        EXPECT_EQ(editor.Q_Certificado_Inspecao.recordCount(), 1);
        // The script leaves by itself, with the row in Edit and no message expected. The editor is
        // then hidden, so the cleanup in abre() is skipped.
        editor.B_Sair->Click();
        EXPECT_FALSE(editor.isVisible());
    });
    // Asked of the database once the editor is gone, so it does not depend on anything the form
    // still holds.
    EXPECT_EQ(session.value(s("SELECT COUNT(*) FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 3")).toInt(), 1);
    EXPECT_EQ(notas(), QStringList{s("1:3:Primeira:0")});

    // A row the checks refuse is not stored, and no note is started.
    session.addCompany(4, s("Empresa 4"));
    session.library().SetEmpresa(4);
    abre(0, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        // Cleared explicitly so that it is the value the check trips over; the fields set next
        // keep other checks from being the ones to report.
        list.MainTable->fieldByName(s("CODIGO_BAIXA_CANCELAMENTO_NOTA")).clear();
        list.MainTable->fieldByName(s("IMPRIME_ETQ_CLIENTE_EXPEDICAO")).setValue(Value(s("N")));
        list.MainTable->fieldByName(s("SERIE_NFE_ENT_PRODUTOR_RURAL")).setValue(Value(920));
        list.MainTable->fieldByName(s("SERIE_NFE_SAI_PRODUTOR_RURAL")).setValue(Value(921));
        messages.expect(MsgType::Error,
                        s("É necessário informar o \"Tipo Baixa\", aba Faturamento / Cancelamento Nota. Verifique!"));
        // The refusal leaves Click() as an EAbort, which must be caught here or it would escape
        // the script and skip the cleanup in abre(). No note dialog is planned, because the click
        // must stop before reaching it.
        EXPECT_THROW(find<widgets::SpeedButton>(editor, "b_AdicionaObs")->Click(), data::EAbort);
        // Still Insert: the failed attempt neither stored the row nor threw away what was entered,
        // so the user can correct it and try again.
        EXPECT_EQ(list.MainTable->state(), data::DataSetState::Insert);
        EXPECT_TRUE(editor.isVisible());
    });
    EXPECT_EQ(session.value(s("SELECT COUNT(*) FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 4")).toInt(), 0);
}

// The returns page's code fields: rebate instructions only, and not one that reverses the
// agent's commission; an emptied cancellation code leaves its description, an emptied account
// or write-off type empties it; an unknown species keeps the typed code; the bank account is the
// company's own, by number.
TEST_F(PaginaInspecaoDevolucaoTest, ReturnCodeFieldsCheckTheTypedCode)
{
    const QString instrucao = s("Instrução de cobrança inválida ou não cadastrada como abatimento!");
    const QString conta = s("Conta Corrente não localizada ou não cadastrada!");
    // One exit from a code field: the value put in, the warning expected and what the row must
    // hold afterwards. An empty Value in codeAfter or after means the column must be empty, not
    // that it goes unchecked.
    struct Case {
        const char* why;
        const char* edit;
        const char* codeColumn;
        Value typed;
        QString message;  // a warning; empty: none
        Value codeAfter;
        std::vector<std::pair<const char*, Value>> after;
    };
    // The order matters, as all cases run on the same row and start from what the previous one
    // left. "Instrução 01" can only be kept by the emptied instruction because the case before
    // loaded it, and the emptied account has a key to clear only because 1234 had just set it to
    // 31.
    const std::vector<Case> cases{
        {"rebate instruction", "DBEdit95", "INSTRUCAO_COB_CANCELAMENTO", s("01"), {}, s("01"),
         {{"DESC_CANC_COBRANCA_TITULO", Value("Instrução 01")}}},
        {"emptied instruction keeps its description", "DBEdit95", "INSTRUCAO_COB_CANCELAMENTO", {}, {}, {},
         {{"DESC_CANC_COBRANCA_TITULO", Value("Instrução 01")}}},
        {"instruction reversing the commission", "DBEdit95", "INSTRUCAO_COB_CANCELAMENTO", s("02"),
         s("Essa instrução esta configurada para gerar estorno na comissão do agente. Favor Verifique!"), {},
         {{"DESC_CANC_COBRANCA_TITULO", {}}}},
        {"instruction that is no rebate", "DBEdit95", "INSTRUCAO_COB_CANCELAMENTO", s("03"), instrucao, {},
         {{"DESC_CANC_COBRANCA_TITULO", {}}}},
        {"payable occurrence", "DBEdit96", "OCORRENCIA_PAGAR_CANCELAMENTO", 11, {}, 11,
         {{"DESC_OCORRENCIA_CANCELAMENTO", Value("Ocorrência 11")}}},
        {"emptied occurrence keeps its description", "DBEdit96", "OCORRENCIA_PAGAR_CANCELAMENTO", {}, {}, {},
         {{"DESC_OCORRENCIA_CANCELAMENTO", Value("Ocorrência 11")}}},
        {"occurrence that is no rebate", "DBEdit96", "OCORRENCIA_PAGAR_CANCELAMENTO", 12,
         s("Ocorrência titulo pagar inválida ou não cadastrada como abatimento!"), {}, {{"DESC_OCORRENCIA_CANCELAMENTO", {}}}},
        {"credit species", "DBEdit97", "CODIGO_ESPECIE_CREDITO", s("CR"), {}, s("CR"),
         {{"DESC_ESPECIE_CANCEL", Value("Espécie CR")}}},
        {"emptied species keeps its description", "DBEdit97", "CODIGO_ESPECIE_CREDITO", {}, {}, {},
         {{"DESC_ESPECIE_CANCEL", Value("Espécie CR")}}},
        {"debit species keeps the code", "DBEdit97", "CODIGO_ESPECIE_CREDITO", s("DB"),
         s("Espédie inválida ou não cadastrada como crédito!"), s("DB"),
         {{"DESC_ESPECIE_CANCEL", {}}, {"ESPECIE_COMISSAO_CANCELAMENTO", {}}}},
        {"compensation write-off to receive", "DBEDT_BaixaReceber", "TIPO_BAIXA_COMPEN_DEV_RECEBER", 21, {}, 21,
         {{"DESCRICAO_RECEBER", Value("Baixa 21")}}},
        {"a write-off to pay is refused to receive", "DBEDT_BaixaReceber", "TIPO_BAIXA_COMPEN_DEV_RECEBER", 22,
         s("Tipo de Baixa Receber não localizado ou não permitido para a Operação!"), {}, {{"DESCRICAO_RECEBER", {}}}},
        {"compensation write-off to pay", "DBEDT_BaixaPagar", "TIPO_BAIXA_COMPEN_DEV_PAGAR", 22, {}, 22,
         {{"DESCRICAO_PAGAR", Value("Baixa 22")}}},
        {"the company's account, inactive", "DBEDT_Conta", "CONTA_BANCARIA", 1234, {}, 1234,
         {{"DESCRICAO_CONTA", Value("Conta 1234")}, {"CONTA_COMPENSACAO_DEV", Value(31)}}},
        {"emptied account clears its key", "DBEDT_Conta", "CONTA_BANCARIA", {}, {}, {},
         {{"DESCRICAO_CONTA", {}}, {"CONTA_COMPENSACAO_DEV", {}}}},
        {"another company's account", "DBEDT_Conta", "CONTA_BANCARIA", 5678, conta, {},
         {{"DESCRICAO_CONTA", {}}, {"CONTA_COMPENSACAO_DEV", {}}}},
        {"write-off type of the rebate", "DBEdit23", "CODIGO_BAIXA_DEVOLUCAO", 1, {}, 1,
         {{"DESCRICAO_BAIXA_DEVOLUCAO", Value("Baixa 1")}}},
        {"emptied write-off type", "DBEdit23", "CODIGO_BAIXA_DEVOLUCAO", {}, {}, {}, {{"DESCRICAO_BAIXA_DEVOLUCAO", {}}}},
    };
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        data::DataSet& row = *list.MainTable;
        // Gives the species key a value up front, so that finding it empty after the debit species
        // shows it was cleared and not merely never set.
        row.fieldByName(s("ESPECIE_COMISSAO_CANCELAMENTO")).setValue(Value(1));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.why);
            auto* edit = find<widgets::DBEdit>(editor, c.edit);
            // find() may return null; stopping here ends the whole script, not just this case.
            ASSERT_NE(edit, nullptr);
            // A description left by the case before: emptying must clear it.
            row.fieldByName(s(c.codeColumn)).setValue(c.typed);
            // The value went in through the field and not the keyboard, so the edit has to take it
            // over before its exit handler is called directly.
            edit->reload();
            if (!c.message.isEmpty()) {
                messages.expect(MsgType::Warning, c.message);
                // A refusal has two parts, the warning and the abort. The state of the row is
                // checked afterwards, so the code must already have been emptied or kept by the
                // time the exception leaves the handler.
                EXPECT_THROW(edit->OnExit(edit), data::EAbort);
            } else {
                EXPECT_NO_THROW(edit->OnExit(edit));
            }
            EXPECT_EQ(messages.pending(), 0);
            // Compared as text, so a number given here as an integer matches whatever numeric type
            // the field returns.
            EXPECT_EQ(row.fieldByName(s(c.codeColumn)).value().toText(), c.codeAfter.toText());
            for (const auto& [column, value] : c.after)
                EXPECT_EQ(row.fieldByName(s(column)).value().toText(), value.toText()) << column;
        }
        // The account search lists the row's company's active accounts.
        find<widgets::SpeedButton>(editor, "B_ContaBancaria")->Click();
        // Exactly one also shows that none of the exits above ran a search: typed codes are
        // checked by another path.
        ASSERT_EQ(buscas.size(), 1);
        // The fragment must match to the letter, its spaces included. The 1 is the company of the
        // open row.
        EXPECT_TRUE(buscas[0].contains(s("CR.CODIGO_EMPRESA =1    ORDER BY CR.NUMERO_CONTA"))) << buscas[0].toStdString();
    });
}

// Only the rebate's write-off button takes the focus to its edit before searching; the page's
// other lookup buttons search at once, the focus staying where it was.
TEST_F(PaginaInspecaoDevolucaoTest, OnlyTheRebateWriteOffButtonFocusesItsEdit)
{
    // The second name is the edit that should end up with the focus; nullptr means the focus must
    // not move.
    const std::pair<const char*, const char*> botoes[] = {
        {"b_BaixaDev", "DBEdit23"},           {"SpeedButton44", nullptr},  {"b_OcorrenciaPagar", nullptr},
        {"b_EspeciedebitoComissao", nullptr}, {"B_ContaBancaria", nullptr}, {"B_BaixaReceber", nullptr},
        {"B_BaixaPagar", nullptr},
    };
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        // A hidden widget cannot take the focus, so without the rebate the first button could not
        // pass.
        list.MainTable->fieldByName(s("ABATIMENTO_TITULO_DEVOLUCAO")).setValue(Value(1));  // "Tipo Baixa" shown
        auto* outro = find<widgets::DBEdit>(editor, "DBEQuebraPeso");
        for (const auto& [botao, edit] : botoes) {
            SCOPED_TRACE(botao);
            // Repeated for each button because the first one moves the focus; the assertion makes
            // sure the round really starts from the neutral edit.
            widgets::FocusControl(outro);
            ASSERT_EQ(QApplication::focusWidget(), outro);
            // Cleared each time so the count below belongs to this button alone.
            buscas.clear();
            find<widgets::SpeedButton>(editor, botao)->Click();
            EXPECT_EQ(buscas.size(), 1);
            EXPECT_EQ(QApplication::focusWidget(), edit ? find(editor, edit) : outro);
        }
    });
}

// "Tipo Baixa" shows only with the rebate, keeping its code; cancellation codes stored before
// the editor opened are locked, one typed now stays editable until the editor shows again.
TEST_F(PaginaInspecaoDevolucaoTest, ReturnsPageFollowsTheRebateAndLocksStoredCancellationCodes)
{
    // Returns whether the edit is free, and on the way checks that its colour and its lookup
    // button agree: free means window colour and button enabled, locked means another colour and
    // button disabled.
    const auto livre = [](TF_ParametrosVendaDetalhe& editor, const char* edit, const char* botao) {
        auto* e = find<widgets::DBEdit>(editor, edit);
        EXPECT_EQ(e->isEnabled(), widgets::controlColor(e) == widgets::ControlColor::Window) << edit;
        EXPECT_EQ(e->isEnabled(), find(editor, botao)->isEnabled()) << botao;
        return e->isEnabled();
    };
    abre(2, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        // isHidden() tells whether the control itself was hidden. isVisible() would also be false
        // for controls on a tab that is not the current one.
        for (const char* nome : {"Label30", "DBEdit23", "b_BaixaDev", "DBText14"})
            EXPECT_FALSE(find(editor, nome)->isHidden()) << nome;
        // Company 2 is stored with the rebate on, so this click turns it off.
        find<QCheckBox>(editor, "DBCheckBox16")->click();
        for (const char* nome : {"Label30", "DBEdit23", "b_BaixaDev", "DBText14"})
            EXPECT_TRUE(find(editor, nome)->isHidden()) << nome;
        // Hiding the field must not empty it: the stored code 1 is still in the row.
        EXPECT_EQ(list.MainTable->fieldByName(s("CODIGO_BAIXA_DEVOLUCAO")).asInteger(), 1);

        // Company 2 was seeded with "01" and 11 in these two fields, so both are locked on
        // opening. The species was not seeded and stays free.
        EXPECT_FALSE(livre(editor, "DBEdit95", "SpeedButton44"));
        EXPECT_FALSE(livre(editor, "DBEdit96", "b_OcorrenciaPagar"));
        EXPECT_TRUE(livre(editor, "DBEdit97", "b_EspeciedebitoComissao"));
        auto* especie = find<widgets::DBEdit>(editor, "DBEdit97");
        list.MainTable->fieldByName(s("CODIGO_ESPECIE_CREDITO")).setValue(Value(s("CR")));
        especie->reload();
        // Leaving the field with a valid code must not lock it, so that a mistyped code can still
        // be corrected.
        especie->OnExit(especie);
        EXPECT_TRUE(livre(editor, "DBEdit97", "b_EspeciedebitoComissao"));
        // Nothing was saved in between, yet the species is now locked: the lock goes by what the
        // row holds when the form shows, not by what is in the database.
        editor.FormShow(&editor);
        EXPECT_FALSE(livre(editor, "DBEdit97", "b_EspeciedebitoComissao"));
    });
}

} // namespace
