// A workstation on a shared database file, for the tests of several workstations at once.
//
//   save_writer create FILE           creates the database: companies 1 to 5, the parameters of
//                                     1, 2 and 3 with every job process on, lists of 1 and 2
//   save_writer save FILE COMPANY N   saves the company's row N times the way the list form
//                                     stores an edited row; prints "saved N"
//   save_writer soak FILE COMPANY SECONDS SEED
//                                     for SECONDS (or, with a count ending in "x", that many
//                                     operations), a mix of the screen's operations through the
//                                     module: saves of the company (1 or 2) and of the shared
//                                     company 3, refused saves, the comparison and its export,
//                                     the delete and copy of the company's scratch company (its
//                                     code + 3), the change history. Prints one line per stored
//                                     change (see below) and "fim N" at the end.
//
// Messages are answered as a user would: OK, "Sim" to delete and to another company's job hour,
// "Não" to reading a row again. A message that is not one of the expected refusals, or any
// error, is printed on standard error and ends the program with status 1.
#include "data/Errors.h"
#include "data/Query.h"
#include "framework/GravacaoSemMensagem.h"
#include "module/GlobalLibrary.h"
#include "parametros/CopiaParametros.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/TF_ParametrosVendaComparaEmpresas.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/services/SuiteServices.h"
#include "widgets/HandlerGuard.h"
#include "widgets/Messages.h"
#include "widgets/ModalRunner.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// A message nobody expected: ends the run.
class Inesperado : public std::runtime_error {
public:
    explicit Inesperado(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// The messages the runs expect, and the answers a user gives them.
class Respostas : public widgets::MessageService {
public:
    Respostas() { anterior_ = widgets::setMessageService(this); }
    ~Respostas() override { widgets::setMessageService(anterior_); }
    Respostas(const Respostas&) = delete;
    Respostas& operator=(const Respostas&) = delete;

    int show(const widgets::Message& m) override
    {
        ultima = m.text;
        if (m.text == s("Deseja excluir registro?") || m.text.startsWith(s("Atenção! Já existe um outro JOB")))
            return widgets::mrYes;
        // A company the list still showed, deleted meanwhile by the other workstation.
        if (m.text.contains(s("foi excluído por outro usuário"))) {
            ++excluidosPorOutro;
            return widgets::mrOk;
        }
        if (m.text.contains(s("depois que esta tela os leu"))) {
            ++alteradosPorOutro;
            return widgets::mrNo;
        }
        if (m.text == s("Verifique! a Quantidade de Dias para Limitar a Data do Romaneio deve ser maior que 0")) {
            ++recusas;
            return widgets::mrOk;
        }
        throw Inesperado(s("mensagem inesperada: ") + m.text + u' ' + m.detail);
    }

    QString ultima;
    int alteradosPorOutro = 0;
    int excluidosPorOutro = 0;
    int recusas = 0;

private:
    widgets::MessageService* anterior_ = nullptr;
};

// Modal windows: shown, the planned script run (or nothing), closed.
class Janelas : public widgets::ModalRunner {
public:
    Janelas() { anterior_ = widgets::setModalRunner(this); }
    ~Janelas() override { widgets::setModalRunner(anterior_); }
    Janelas(const Janelas&) = delete;
    Janelas& operator=(const Janelas&) = delete;

    std::function<void(QDialog&)> roteiro;

    int run(QDialog& dialog) override
    {
        dialog.setResult(0);
        dialog.show();
        if (auto r = std::exchange(roteiro, nullptr))
            r(dialog);
        if (dialog.isVisible())
            dialog.hide();
        return dialog.result();
    }

private:
    widgets::ModalRunner* anterior_ = nullptr;
};

void openDatabase(module::TGlobal_Library& library, const QString& path, bool create)
{
    data::SqliteConnection& db = library.DBXConnection;
    suitedb::services::installSuiteDialect(db, false);
    db.afterConnect = nullptr;
    if (create)
        db.params().setValue(QStringLiteral("OpenMode"), QStringLiteral("Create"));
    db.params().setValue(QStringLiteral("Database"), path);
    db.params().setValue(QStringLiteral("User_Name"), QStringLiteral("VENDAS"));
    db.open();
}

void create(module::TGlobal_Library& library)
{
    data::SqliteConnection& db = library.DBXConnection;
    suitedb::createSchema(db);
    // Companies 1, 2 and 3 run every job process whose hour they share, so that each save drops
    // and creates jobs that the other companies' rows also name; 4 and 5 start without
    // parameters (the scratch companies of the soak).
    db.execScript(QStringLiteral(
        "INSERT INTO ZEBLO_FIS$EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Matriz');"
        "INSERT INTO ZEBLO_FIS$EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Filial');"
        "INSERT INTO ZEBLO_FIS$EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'Compartilhada');"
        "INSERT INTO ZEBLO_FIS$EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (4, 'Rascunho da Matriz');"
        "INSERT INTO ZEBLO_FIS$EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (5, 'Rascunho da Filial');"
        "INSERT INTO ZEBLO$AUTO_TEXTO (ID_AUTO_TEXTO, NOME) VALUES (70, 'Lembrete');"
        "INSERT INTO ZEBLO_VEN$PARAMETROS (CODIGO_EMPRESA, CODIGO_BAIXA_CANCELAMENTO_NOTA, CODIGO_INSTRUCAO_CANCELAMENTO, "
        "NOTIFICAR_TITULO_VENCENDO, ID_AUTO_TEXTO, HORA_NOTIFICACAO_LEMBRETE_TIT, CANCELAR_AUT_PEDIDOS, "
        "HR_EXECUCAO_JOB_CANCEL_PEDIDO, ATIVA_POLITICA_PONTUALIDADE, HR_EXECUCAO_JOB_PONTUALIDADE, "
        "PROCESSA_BLOQUEIO_INATIVIDADE, QUANTIDADE_DIAS_DESBLOQUEADO, ULTIMA_COMPRA_REALIZADA, HORA_BLOQUEIO_INATIVIDADE, "
        "PROCESSA_BLOQUEIO_AUTOMATICO, HORA_BLOQUEIO_INADIMPLENCIA, PROCESSA_MAIOR_ACUMULO, HR_EXECUCAO_MAIOR_ACUMULO, "
        "PROCESSA_MAIOR_EXPOSICAO, HR_EXECUCAO_MAIOR_EXPOSICAO, DIAS_MAXIMO_ENTREGA) "
        "SELECT CODIGO_EMPRESA, 1, '01', 1, 70, 0.2, 1, 0.25, 1, 0.25, 1, 30, 60, 0.1, 1, 0.125, 1, 0.15, 1, 0.175, 0 "
        "FROM ZEBLO_FIS$EMPRESA WHERE CODIGO_EMPRESA <= 3;"
        "INSERT INTO ZEBLO_VEN$PARAMETROS_USUARIO_COBRANCA (CODIGO_EMPRESA, USUARIO) VALUES (1, 'VENDAS');"
        "INSERT INTO ZEBLO_VEN$PARAMETROS_USUARIO_COBRANCA (CODIGO_EMPRESA, USUARIO) VALUES (2, 'VENDAS');"
        "INSERT INTO ZEBLO_VEN$USUARIO_EXCECAO_HORARIO (ID_USUARIO_EXCECAO_HORARIO, CODIGO_EMPRESA, USUARIO, "
        "HORARIO_INICIAL, HORARIO_FINAL) VALUES (900001, 1, 'ANA', 0.25, 0.75);"
        "INSERT INTO ZEBLO_VEN$USUARIO_EXCECAO_HORARIO (ID_USUARIO_EXCECAO_HORARIO, CODIGO_EMPRESA, USUARIO, "
        "HORARIO_INICIAL, HORARIO_FINAL) VALUES (900002, 2, 'BETO', 0.3, 0.7);"));
    for (int company = 1; company <= 5; ++company)
        suitedb::services::grantCompany(db, QStringLiteral("VENDAS"), company);
}

// One save of the company as the list stores an edited row, with the changed column set to the
// number of the save.
void save(data::Connection& db, TF_ParametrosVenda& lista, int company, int number)
{
    data::Query& t = *lista.MainTable;
    if (!t.locate(QStringLiteral("CODIGO_EMPRESA"), {data::Value(company)}))
        throw data::Error(QStringLiteral("empresa %1 sem parâmetros").arg(company));
    t.edit();
    t.fieldByName(QStringLiteral("PERCENTUAL_LIMITE_TROCA")).setAsFloat(number % 100);
    t.fieldByName(QStringLiteral("DIAS_DATA_ROMANEIO")).setValue(data::Value(number));
    framework::gravaSemMensagemNaTransacao(db, [&] { t.post(); }, [&] { t.cancel(); });
}

// ---------------------------------------------------------------- soak

class Soak {
public:
    Soak(module::TGlobal_Library& library, int company, std::uint32_t seed)
        : db_(library.DBXConnection), empresa_(company), rascunho_(company + 3), sorte_(seed),
          semLinha_(&db_), semTela_(&semLinha_, &lista_), editor_(&semTela_, &lista_), comparacao_(db_)
    {
        // The editor whose save the list's row goes through; its controls watch a source of
        // their own, never shown.
        editor_.MainTable = lista_.MainTable;
        parametros::F_ParametrosVenda = &lista_;
        lista_.show();
        lista_.hide();
    }
    ~Soak() { parametros::F_ParametrosVendaDetalhe = nullptr; }

    int executa(qint64 segundos, int operacoes)
    {
        QElapsedTimer relogio;
        relogio.start();
        int feitas = 0;
        while (operacoes > 0 ? feitas < operacoes : relogio.elapsed() < segundos * 1000) {
            const int operacao = static_cast<int>(sorte_.bounded(8));
            try {
                switch (operacao) {
                case 0: case 1: gravaPropria(); break;
                case 2: case 3: gravaCompartilhada(); break;
                case 4: gravaRecusada(); break;
                case 5: compara(); break;
                case 6: excluiOuCopia(); break;
                case 7: historico(); break;
                }
            } catch (...) {
                std::fprintf(stderr, "operação %d (%d): ", feitas + 1, operacao);
                throw;
            }
            ++feitas;
        }
        return feitas;
    }

private:
    void aEmpresa(int empresa)
    {
        lista_.btnLocaliza->Click();
        if (!lista_.MainTable->locate(QStringLiteral("CODIGO_EMPRESA"), {data::Value(empresa)}))
            throw Inesperado(QStringLiteral("empresa %1 fora da lista").arg(empresa));
    }
    data::Field& campo(const char* coluna) { return lista_.MainTable->fieldByName(s(coluna)); }
    // The editor's save of the row in edit; false when refused (the row then left as stored).
    bool grava()
    {
        parametros::F_ParametrosVendaDetalhe = &editor_;
        try {
            editor_.Grava();
            return true;
        } catch (const data::EAbort&) {
            lista_.MainTable->cancel();
            lista_.MainTable->cancelUpdates();
            return false;
        }
    }
    // A pause as a person takes between reading and storing, so that the other workstation's
    // saves fall in between.
    void pausa() { QThread::msleep(sorte_.bounded(15)); }

    void gravaPropria()
    {
        aEmpresa(empresa_);
        lista_.MainTable->edit();
        const int valor = ++contador_;
        campo("DIAS_DATA_ROMANEIO").setValue(data::Value(valor));
        campo("PERCENTUAL_LIMITE_TROCA").setAsFloat(valor % 100);
        pausa();
        if (!grava())
            throw Inesperado(QStringLiteral("gravação recusada da empresa %1: %2").arg(empresa_).arg(respostas_.ultima));
        std::printf("grava %d %d\n", empresa_, valor);
    }

    void gravaCompartilhada()
    {
        aEmpresa(3);
        lista_.MainTable->edit();
        const data::Value lido = campo("DIAS_MAXIMO_ENTREGA").value();
        const int valor = (empresa_ - 1) * 5000 + 1 + (++contador_ % 4999);  // the column holds four digits
        campo("DIAS_MAXIMO_ENTREGA").setValue(data::Value(valor));
        pausa();
        const int antes = respostas_.alteradosPorOutro;
        if (grava()) {
            std::printf("compartilhada %lld %d\n", static_cast<long long>(lido.toInt()), valor);
            return;
        }
        if (respostas_.alteradosPorOutro != antes + 1)
            throw Inesperado(s("gravação da empresa 3 recusada sem o aviso de alteração: ") + respostas_.ultima);
        std::printf("alterada-por-outro 3\n");
    }

    void gravaRecusada()
    {
        aEmpresa(empresa_);
        lista_.MainTable->edit();
        campo("LIMITA_DATA_ROMANEIO").setValue(data::Value(1));
        campo("DIAS_DATA_ROMANEIO").setValue(data::Value(0));
        const int antes = respostas_.recusas;
        if (grava() || respostas_.recusas != antes + 1)
            throw Inesperado(QStringLiteral("a gravação sem dias do romaneio não foi recusada"));
    }

    void compara()
    {
        comparacao_.preparaEmpresas(data::Value(1));
        comparacao_.compara();
        if (!comparacao_.exportaCsv(pasta_.filePath(QStringLiteral("comparacao.csv"))))
            throw Inesperado(QStringLiteral("exportação da comparação recusada"));
    }

    void excluiOuCopia()
    {
        // The list read before the other workstation deleted its scratch company: the row
        // then is said to be deleted by another user, and the command ends.
        const int antes = respostas_.excluidosPorOutro;
        try {
            excluiOuCopiaRascunho();
        } catch (const data::DataSetError& e) {
            if (!QString::fromUtf8(e.what()).contains(s("foi excluído por outro usuário")))
                throw;
            ++respostas_.excluidosPorOutro;
        } catch (const Inesperado&) {
            if (respostas_.excluidosPorOutro == antes)
                throw;
        }
        if (respostas_.excluidosPorOutro != antes) {
            if (lista_.MainTable->editing())
                lista_.MainTable->cancel();
            lista_.MainTable->cancelUpdates();
            std::printf("excluida-por-outro\n");
        }
    }

    void excluiOuCopiaRascunho()
    {
        lista_.btnLocaliza->Click();
        if (lista_.MainTable->locate(QStringLiteral("CODIGO_EMPRESA"), {data::Value(rascunho_)})) {
            widgets::runGuarded([&] { lista_.btnExcluiClick(lista_.btnExclui); });
            if (lista_.MainTable->locate(QStringLiteral("CODIGO_EMPRESA"), {data::Value(rascunho_)}))
                throw Inesperado(QStringLiteral("exclusão da empresa %1 sem efeito").arg(rascunho_));
            std::printf("exclui %d\n", rascunho_);
            return;
        }
        // "Novo a partir de..." the company, onto its scratch company; the copy runs no job of
        // its own (its largest exposure off) so that deleting it leaves none behind.
        // The user is on the company copied from (a row the other workstation does not delete).
        aEmpresa(empresa_);
        parametros::CopiaEmpresa copia = parametros::leCopiaEmpresa(db_, data::Value(empresa_));
        auto editor = std::make_unique<TF_ParametrosVendaDetalhe>(lista_.dsMainTable, &lista_);
        parametros::F_ParametrosVendaDetalhe = editor.get();
        bool gravou = false;
        janelas_.roteiro = [&](QDialog&) {
            campo("CODIGO_EMPRESA").setValue(data::Value(rascunho_));
            campo("PROCESSA_MAIOR_EXPOSICAO").setValue(data::Value(0));
            widgets::runGuarded([&] { gravou = editor->gravaSemFechar(); });
        };
        editor->NovoRegistroCopia(lista_.MainTable, std::move(copia));
        editor.reset();
        if (!gravou)
            throw Inesperado(QStringLiteral("cópia para a empresa %1 não gravada: %2").arg(rascunho_).arg(respostas_.ultima));
        std::printf("copia %d\n", rascunho_);
    }

    void historico()
    {
        aEmpresa(empresa_);
        editor_.historicoAlteracoes(QStringLiteral("DIAS_DATA_ROMANEIO"));
    }

    data::Connection& db_;
    int empresa_;
    int rascunho_;
    QRandomGenerator sorte_;
    int contador_ = 0;
    Respostas respostas_;
    Janelas janelas_;
    TF_ParametrosVenda lista_;
    data::Query semLinha_;  // never opened
    data::DataSource semTela_;
    TF_ParametrosVendaDetalhe editor_;
    TF_ParametrosVendaComparaEmpresas comparacao_;
    QTemporaryDir pasta_;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool creating = args.size() == 3 && args[1] == QLatin1String("create");
    const bool saving = args.size() == 5 && args[1] == QLatin1String("save");
    const bool soaking = args.size() == 6 && args[1] == QLatin1String("soak");
    if (!creating && !saving && !soaking) {
        std::fprintf(stderr, "uso: save_writer create ARQUIVO | save_writer save ARQUIVO EMPRESA N | "
                             "save_writer soak ARQUIVO EMPRESA SEGUNDOS|Nx SEMENTE\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    module::TGlobal_Library library;
    module::setGlobalLibrary(&library);
    int status = 0;
    try {
        openDatabase(library, args[2], creating);
        if (creating) {
            create(library);
        } else if (saving) {
            const int company = args[3].toInt();
            const int times = args[4].toInt();
            Respostas respostas;
            auto lista = std::make_unique<TF_ParametrosVenda>();
            lista->MainTable->open();
            for (int i = 1; i <= times; ++i) {
                try {
                    save(library.DBXConnection, *lista, company, i);
                } catch (const data::DatabaseError& e) {
                    std::fprintf(stderr, "save %d: ", i);
                    throw;
                }
            }
            std::printf("saved %d\n", times);
        } else {
            library.SetEmpresa(args[3].toInt());
            Soak soak(library, args[3].toInt(), args[5].toUInt());
            const bool porContagem = args[4].endsWith(u'x');
            const int n = (porContagem ? args[4].chopped(1) : args[4]).toInt();
            const int feitas = soak.executa(porContagem ? 0 : n, porContagem ? n : 0);
            std::printf("fim %d\n", feitas);
        }
    } catch (const data::DatabaseError& e) {
        std::fprintf(stderr, "%s (code %d)\n", e.what(), e.code());
        status = 1;
    } catch (const data::EAbort&) {
        std::fprintf(stderr, "save refused\n");
        status = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        status = 1;
    }
    library.DBXConnection.close();
    module::setGlobalLibrary(nullptr);
    return status;
}
