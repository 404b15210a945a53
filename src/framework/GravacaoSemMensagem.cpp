#include "framework/GravacaoSemMensagem.h"

#include "data/Connection.h"
#include "data/Errors.h"

#include <utility>

namespace framework {

namespace {

struct Resposta {
    QString texto;
    int resposta;
};

int respostaDoBotao(widgets::MsgButtons botoes)
{
    switch (botoes) {
    case widgets::mbYes: return widgets::mrYes;
    case widgets::mbNo: return widgets::mrNo;
    case widgets::mbCancel: return widgets::mrCancel;
    case widgets::mbAbort: return widgets::mrAbort;
    case widgets::mbRetry: return widgets::mrRetry;
    case widgets::mbIgnore: return widgets::mrIgnore;
    default: return widgets::mrOk;
    }
}

bool umBotao(widgets::MsgButtons botoes)
{
    return botoes == 0 || (botoes & (botoes - 1)) == 0;
}

// The message service while the save's transaction is open: keeps the messages, answers the
// questions the user already answered (in the order they came), and ends the attempt at a
// question not answered yet.
class ServicoDaTransacao : public widgets::MessageService {
public:
    explicit ServicoDaTransacao(const std::vector<Resposta>& respostas)
        : respostas_(respostas), anterior_(widgets::setMessageService(this))
    {
    }
    ~ServicoDaTransacao() override { devolve(); }
    ServicoDaTransacao(const ServicoDaTransacao&) = delete;
    ServicoDaTransacao& operator=(const ServicoDaTransacao&) = delete;

    int show(const widgets::Message& message) override
    {
        if (umBotao(message.buttons)) {
            guardadas_.push_back(message);
            return respostaDoBotao(message.buttons);
        }
        if (pergunta_ < respostas_.size() && respostas_[pergunta_].texto == message.text)
            return respostas_[pergunta_++].resposta;
        throw PerguntaNaTransacao(message);
    }

    // The service in use before the save's, back in place.
    void devolve()
    {
        if (instalado_) {
            widgets::setMessageService(anterior_);
            instalado_ = false;
        }
    }
    std::vector<widgets::Message>& guardadas() { return guardadas_; }

private:
    const std::vector<Resposta>& respostas_;
    widgets::MessageService* anterior_;
    bool instalado_ = true;
    std::size_t pergunta_ = 0;
    std::vector<widgets::Message> guardadas_;
};

// Whether a save of this kind is running: a save inside another (joining its transaction)
// leaves the messages to the outer one.
int gravacoesAtivas = 0;

struct Ativa {
    Ativa() { ++gravacoesAtivas; }
    ~Ativa() { --gravacoesAtivas; }
    Ativa(const Ativa&) = delete;
    Ativa& operator=(const Ativa&) = delete;
};

void executa(data::Connection& db, const std::function<void()>& change, const std::function<void()>& onFailure)
{
    if (!db.inTransaction())
        db.startTransaction();
    try {
        change();
        if (db.inTransaction())
            db.commit();
    } catch (...) {
        if (db.inTransaction())
            db.rollback();
        onFailure();
        throw;
    }
}

} // namespace

void gravaSemMensagemNaTransacao(data::Connection& db, const std::function<void()>& change,
                                 const std::function<void()>& onFailure)
{
    if (gravacoesAtivas > 0) {
        executa(db, change, onFailure);
        return;
    }
    const Ativa ativa;
    std::vector<Resposta> respostas;
    std::vector<QString> jaMostradas;  // by an earlier attempt, in order
    // Each attempt past the first follows a question; a save asks only a few.
    constexpr int kTentativas = 32;
    for (int tentativa = 0;; ++tentativa) {
        ServicoDaTransacao servico(respostas);
        const auto mostraGuardadas = [&] {
            servico.devolve();
            std::vector<widgets::Message> guardadas = std::move(servico.guardadas());
            for (std::size_t i = 0; i < guardadas.size(); ++i)
                if (i >= jaMostradas.size() || jaMostradas[i] != guardadas[i].text)
                    widgets::messageService().show(guardadas[i]);
            jaMostradas.clear();
            for (const widgets::Message& m : guardadas)
                jaMostradas.push_back(m.text);
        };
        try {
            executa(db, change, onFailure);
        } catch (const PerguntaNaTransacao& p) {
            mostraGuardadas();
            if (tentativa + 1 >= kTentativas)
                throw data::Error(QStringLiteral("A gravação não pôde ser concluída: as perguntas não terminaram."));
            // Asked with nothing locked; the save then starts again with the answer.
            respostas.push_back({p.pergunta().text, widgets::messageService().show(p.pergunta())});
            continue;
        } catch (...) {
            mostraGuardadas();
            throw;
        }
        mostraGuardadas();
        return;
    }
}

} // namespace framework
