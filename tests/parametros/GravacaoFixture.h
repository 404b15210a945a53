#pragma once

// What the tests of the save of a parameters row share: an editor that records what the save
// asks of it, the list form on a small suite database, and a save made the way the editor's
// "Grava" makes it (in a transaction, rolled back when refused).
#include "TestSession.h"

#include "data/Errors.h"
#include "framework/TCF_DetailGridXE.h"
#include "parametros/EditorDoRegistro.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "widgets/testing/GTestDoubles.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace parametros_test {

// The editor as the save sees it: answers set by the test, focus moves and shown pages recorded.
class EditorFalso : public TCF_DetailGridXE, public parametros::EditorDoRegistro {
public:
    data::Value nome = s("Empresa do editor");
    bool permissaoAgente = false;
    int plano = 0;
    parametros::ContaContabilEditor contaAnt;
    parametros::ContaContabilEditor contaEmpenho{true, {}, {}, {}};
    int clientesSafeTrace = 0;
    QHash<QString, QString> textos;  // the controls' texts by column
    QSet<QString> comFoco;           // columns (or grid rows) whose control has the focus
    bool inconsistenciaTabela = false;
    QStringList focos;   // "coluna" or "grade/linha", in order
    QStringList paginas;
    QList<data::Value> empenhosVerificados;

    data::Value nomeEmpresa() override { return nome; }
    bool possuiPermissaoAgente(const data::Value&) override { return permissaoAgente; }
    int planoContasUnificado() override { return plano; }
    parametros::ContaContabilEditor contaContabilAnt() override { return contaAnt; }
    parametros::ContaContabilEditor verificaContaContabil(const data::Value& empenho) override
    {
        empenhosVerificados << empenho;
        return contaEmpenho;
    }
    void ExisteInconsistenciaNumeroTabela(bool, const data::Value&) override
    {
        if (inconsistenciaTabela)
            data::Abort();
    }
    int quantidadeClientesSafeTrace() override { return clientesSafeTrace; }
    QString textoControle(const QString& coluna) override { return textos.value(coluna); }
    bool controleTemFoco(const QString& coluna) override { return comFoco.contains(coluna); }
    void focaControle(const QString& coluna) override { focos << coluna; }
    void mostraPagina(const QString& pagina) override { paginas << pagina; }
    bool gradeTemFoco(const QString& grade, const QString& linha) override
    {
        return comFoco.contains(grade + u'/' + linha);
    }
    void focaLinhaGrade(const QString& grade, const QString& linha) override { focos << grade + u'/' + linha; }
};

// Company 1 with its stored row that passes every check; companies 2 and 3 without rows.
class GravacaoTest : public ::testing::Test {
protected:
    GravacaoTest()
    {
        widgets::testing::reportFailuresToGTest();
        for (int codigo : {1, 2, 3})
            session.addCompany(codigo, s("Empresa %1").arg(codigo));
        session.addParametros(1, linhaValida());
        parametros::F_ParametrosVendaDetalhe = &editor;
        lista.MainTable->open();
    }
    ~GravacaoTest() override { parametros::F_ParametrosVendaDetalhe = nullptr; }

    // The columns without which no row can be stored.
    static Columns linhaValida()
    {
        return {{s("CODIGO_BAIXA_CANCELAMENTO_NOTA"), 1}, {s("CODIGO_INSTRUCAO_CANCELAMENTO"), s("01")}};
    }

    // Puts the row of the company into edit state.
    void altera(int empresa)
    {
        lista.MainTable->close();
        lista.MainTable->open();
        ASSERT_TRUE(lista.MainTable->locate(s("CODIGO_EMPRESA"), {data::Value(empresa)}));
        lista.MainTable->edit();
    }
    // A new row for the company, with the new-row values and the required columns.
    void insere(int empresa)
    {
        lista.MainTable->insert();
        campo("CODIGO_EMPRESA").setValue(empresa);
        define(linhaValida());
    }
    data::Field& campo(const char* coluna) { return lista.MainTable->fieldByName(s(coluna)); }
    void define(const Columns& valores)
    {
        for (const auto& [coluna, valor] : valores)
            lista.MainTable->fieldByName(coluna).setValue(valor);
    }

    // The editor's save: post in a transaction, rolled back when refused. False when refused
    // silently (the message, when there is one, was shown before).
    bool grava()
    {
        data::Connection& db = session.db();
        db.startTransaction();
        try {
            lista.MainTable->post();
        } catch (const data::EAbort&) {
            if (db.inTransaction())
                db.rollback();
            return false;
        } catch (...) {
            if (db.inTransaction())
                db.rollback();
            throw;
        }
        if (db.inTransaction())
            db.commit();
        return true;
    }

    data::Value armazenado(int empresa, const char* coluna)
    {
        return session.value(s("SELECT %1 FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E").arg(s(coluna)),
                             {{s("E"), empresa}});
    }

    TestSession session;
    widgets::testing::ScriptedMessages mensagens;
    EditorFalso editor;
    TF_ParametrosVenda lista;
};

} // namespace parametros_test
