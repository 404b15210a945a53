#include "parametros/editor/CatalogoConfiguracoes.h"

#include "data/DataSet.h"
#include "data/DataSource.h"
#include "data/Field.h"
#include "data/FormatSettings.h"
#include "parametros/ParametrosColumns.h"
#include "parametros/editor/CodeLookup.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Choices.h"
#include "widgets/DBVerticalGrid.h"
#include "widgets/Edits.h"
#include "widgets/FieldText.h"
#include "widgets/Pages.h"
#include "widgets/TypedValues.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <cmath>
#include <utility>

namespace parametros::editor {

namespace {

const QString kSeparador = QStringLiteral(" › ");

QString limpa(const QString& texto)
{
    QString out;
    for (int i = 0; i < texto.size(); ++i) {
        if (texto[i] == u'&') {
            if (i + 1 < texto.size() && texto[i + 1] == u'&')
                out += texto[++i];
            continue;
        }
        out += texto[i];
    }
    out = out.simplified();
    while (out.endsWith(u':'))
        out.chop(1);
    return out.trimmed();
}

// The pages and framed groups between the control and the window, outermost first.
void situa(const QWidget* controle, const QWidget* janela, QStringList& paginas, QStringList& grupos)
{
    for (const QWidget* w = controle->parentWidget(); w && w != janela; w = w->parentWidget()) {
        if (const auto* pagina = qobject_cast<const widgets::TabSheet*>(w))
            paginas.prepend(limpa(pagina->caption()));
        else if (const auto* grupo = qobject_cast<const QGroupBox*>(w); grupo && !limpa(grupo->title()).isEmpty())
            grupos.prepend(limpa(grupo->title()));
    }
}

bool marcado(const QString& texto, const QString& valoresMarcados)
{
    for (const QString& v : valoresMarcados.split(u';'))
        if (texto.compare(v, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A stored value as text to compare with the declared values: a number that came as text
// from the log ("1,0") and one read from the row (1) compare alike.
QString textoDeValor(const data::Value& valor)
{
    if (valor.type() == data::ValueType::Float) {
        const double d = valor.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(static_cast<long long>(d));
    }
    return valor.toText();
}

// A time of day as the screen shows it (HH:MM), also for a number that came as text from the
// log ("1,11041666666667" is 02:39 of the next day).
QString horaDe(const data::Value& valor)
{
    return widgets::timeOfDayText(valor);
}

QString escolha(const QStringList& itens, const QStringList& valores, const data::Value& valor)
{
    const QString texto = textoDeValor(valor);
    for (int i = 0; i < itens.size(); ++i)
        if ((valores.isEmpty() ? itens[i] : valores.value(i)) == texto)
            return limpa(itens[i]);
    return texto;  // a value none of the options stores: shown as stored
}

widgets::ControlKind tipoDaLinha(const widgets::VGridEditorRow& linha)
{
    switch (linha.kind()) {
    case widgets::VGridEditorRow::Kind::Check: return widgets::ControlKind::CheckBox;
    case widgets::VGridEditorRow::Kind::Combo: return widgets::ControlKind::ComboBox;
    case widgets::VGridEditorRow::Kind::Time: return widgets::ControlKind::TimeEdit;
    case widgets::VGridEditorRow::Kind::Text: break;
    }
    return widgets::ControlKind::Edit;
}

bool ehConfiguracao(widgets::ControlKind tipo)
{
    switch (tipo) {
    case widgets::ControlKind::Edit:
    case widgets::ControlKind::TimeEdit:
    case widgets::ControlKind::SpinEdit:
    case widgets::ControlKind::CheckBox:
    case widgets::ControlKind::RadioGroup:
    case widgets::ControlKind::ComboBox:
    case widgets::ControlKind::LookupCombo:
    case widgets::ControlKind::Memo:
    case widgets::ControlKind::CodeField:
        return true;
    default:
        return false;
    }
}

// The data source a declared control is bound to.
data::DataSource* fonteDe(const QWidget* w)
{
    if (const auto* e = qobject_cast<const widgets::DBEdit*>(w))
        return e->dataSource();
    if (const auto* l = w->findChild<widgets::FieldLink*>(QString(), Qt::FindDirectChildrenOnly))
        return l->dataSource();
    return nullptr;
}

// The stored column of a time of day that the screen shows and takes as an HH:MM text in a
// description column; empty for any other column.
QString colunaDaHora(const QString& coluna)
{
    for (const TimeOfDayText& t : timeOfDayTexts())
        if (coluna.compare(QString::fromLatin1(t.text), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(t.column);
    return {};
}

// The letters of a caption.
int letras(const QString& texto)
{
    int n = 0;
    for (QChar c : texto)
        n += c.isLetter();
    return n;
}

// The column of the row a code field stores its key in when the code it shows is no column of
// the row (the price table's number shown, its sequence stored); empty when none.
QString colunaDaChave(const QWidget* w)
{
    const CodeLookup* lookup = CodeLookup::of(w);
    if (!lookup)
        return {};
    for (const LookupTarget& alvo : lookup->decl().describe) {
        const QString coluna = alvo.rowColumn.toUpper();
        if (findParametrosColumn(coluna))
            return coluna;
    }
    return {};
}

} // namespace

QString nomeDaColuna(const QString& coluna)
{
    // A job's number is kept by the save; the others read as their words.
    static const QHash<QString, QString> jobs{
        {QStringLiteral("NUMERO_JOB_CANCEL_PEDIDO"), QStringLiteral("Número do serviço (job) de cancelamento de pedidos")},
        {QStringLiteral("NUMERO_JOB_PONTUALIDADE"), QStringLiteral("Número do serviço (job) de pontualidade")},
        {QStringLiteral("NUMERO_JOB_INADIMPLENCIA"), QStringLiteral("Número do serviço (job) de bloqueio por inadimplência")},
        {QStringLiteral("NUMERO_JOB_INATIVIDADE"), QStringLiteral("Número do serviço (job) de bloqueio por inatividade")},
        {QStringLiteral("NUMERO_JOB_MAIOR_ACUMULO"), QStringLiteral("Número do serviço (job) de maior acúmulo")},
        {QStringLiteral("NUMERO_JOB_MAIOR_EXPOSICAO"), QStringLiteral("Número do serviço (job) de maior exposição")},
    };
    const QString maiusculas = coluna.toUpper();
    if (const auto it = jobs.constFind(maiusculas); it != jobs.constEnd())
        return *it;
    if (maiusculas.startsWith(QLatin1String("NUMERO_JOB_")))
        return QStringLiteral("Número do serviço (job) ") + maiusculas.mid(11).toLower().replace(u'_', u' ');
    QString palavras = maiusculas.toLower().replace(u'_', u' ');
    if (!palavras.isEmpty())
        palavras[0] = palavras[0].toUpper();
    return palavras;
}

QString Configuracao::caminho() const
{
    return paginas.join(kSeparador);
}

bool Configuracao::oculta() const
{
    if (!controle)
        return true;
    if (linha)
        for (const widgets::VGridRow* r = linha; r; r = r->parentRow())
            if (!r->visible())
                return true;
    const QWidget* janela = controle->window();
    for (const QWidget* w = controle; w && w != janela; w = w->parentWidget()) {
        if (const auto* pagina = qobject_cast<const widgets::TabSheet*>(w)) {
            // The page control shows one page at a time: only a page whose tab a rule hid counts.
            if (!pagina->tabVisible())
                return true;
            w = pagina->pageControl();
        }
        if (w->isHidden())
            return true;
    }
    return false;
}

bool Configuracao::desabilitada() const
{
    if (!controle)
        return true;
    if (linha && (!linha->rowEnabled() || linha->locked()))
        return true;
    return !controle->isEnabledTo(controle->window());
}

data::Value Configuracao::valorAtual() const
{
    data::DataSet* ds = registro_ ? registro_->dataSet() : nullptr;
    if (!ds || !ds->active())
        return {};
    const data::Field* f = ds->findField(coluna);
    return f ? f->value() : data::Value();
}

QString Configuracao::texto(const data::Value& valor, const data::Value& empresa) const
{
    switch (tipo) {
    case widgets::ControlKind::CheckBox:
        return !valor.isNull() && marcado(textoDeValor(valor), valores.value(0, QStringLiteral("1")))
                   ? QStringLiteral("Sim")
                   : QStringLiteral("Não");
    case widgets::ControlKind::RadioGroup:
    case widgets::ControlKind::ComboBox:
        if (valor.isNull())
            return {};
        return escolha(itens, valores, valor);
    case widgets::ControlKind::LookupCombo: {
        if (valor.isNull())
            return {};
        const auto* combo = qobject_cast<const widgets::DBLookupComboBox*>(controle.data());
        const QString mostrado = combo ? combo->textOfKey(valor) : QString();
        return mostrado.isEmpty() ? valor.toText() : mostrado;
    }
    case widgets::ControlKind::TimeEdit:
        return valor.isNull() ? QString() : horaDe(valor);
    case widgets::ControlKind::CodeField: {
        if (valor.isNull() || valor.toText().trimmed().isEmpty())
            return {};
        QString descricao;
        if (const CodeLookup* lookup = CodeLookup::of(controle)) {
            try {
                descricao = lookup->descricao(valor, empresa).toText().trimmed();
            } catch (const std::exception&) {
                descricao.clear();  // the code alone, when its table cannot be read
            }
        }
        const QString codigo = textoDeValor(valor);
        return descricao.isEmpty() ? codigo : codigo + QStringLiteral(" - ") + descricao;
    }
    default: break;
    }
    if (valor.isNull())
        return {};
    const auto* edit = qobject_cast<const QLineEdit*>(controle.data());
    if (edit && linha == nullptr && edit->echoMode() == QLineEdit::Password)
        return QStringLiteral("********");
    data::DataSet* ds = registro_ ? registro_->dataSet() : nullptr;
    const data::Field* f = ds ? ds->findField(coluna) : nullptr;
    if (!f)
        return valor.toText();
    if (f->isNumeric() && valor.type() == data::ValueType::Text) {
        // A number stored as text in the log.
        double n = 0;
        if (data::textToFloat(valor.toText(), n))
            return widgets::displayTextOf(*f, data::Value(n));
        return valor.toText();
    }
    return widgets::displayTextOf(*f, valor);
}

QString Configuracao::textoAtual() const
{
    const data::Value valor = valorAtual();
    if (tipo == widgets::ControlKind::CodeField) {
        // The code with the description the screen shows beside it.
        if (valor.isNull() || valor.toText().trimmed().isEmpty())
            return {};
        QString descricao;
        const CodeLookup* lookup = CodeLookup::of(controle);
        if (lookup && lookup->label()) {
            descricao = lookup->label()->text().trimmed();
        } else if (const widgets::ControlDecl* d = widgets::declarationOf(controle);
                   d && controle && !d->descriptionName.isEmpty()) {
            if (const auto* rotulo = controle->window()->findChild<QLabel*>(d->descriptionName))
                descricao = rotulo->text().trimmed();
        }
        const QString codigo = textoDeValor(valor);
        return descricao.isEmpty() ? codigo : codigo + QStringLiteral(" - ") + descricao;
    }
    if (tipo == widgets::ControlKind::LookupCombo)
        if (const auto* combo = qobject_cast<const QComboBox*>(controle.data()); combo && !valor.isNull())
            return combo->currentText().isEmpty() ? valor.toText() : combo->currentText();
    return texto(valor);
}

CatalogoConfiguracoes::CatalogoConfiguracoes(QWidget* janela, data::DataSource* registro)
{
    if (!janela || !registro)
        return;
    // The editor builds a tab's controls when first needed: the catalogue needs them all.
    if (auto* editor = qobject_cast<TF_ParametrosVendaDetalhe*>(janela))
        editor->constroiTodas();
    auto acrescenta = [this](Configuracao c) {
        c.coluna = c.coluna.toUpper();
        if (!porColuna_.contains(c.coluna))
            porColuna_.insert(c.coluna, int(configuracoes_.size()));
        porNome_.insert(c.nome, int(configuracoes_.size()));
        configuracoes_.push_back(std::move(c));
    };
    // findChildren walks the window depth first, in creation order: pages, then the controls
    // each page declared, in their tables' order.
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (auto* grade = qobject_cast<widgets::DBVerticalGrid*>(w)) {
            if (grade->dataSource() != registro)
                continue;
            for (widgets::VGridRow* r : grade->rows()) {
                auto* linha = qobject_cast<widgets::VGridEditorRow*>(r);
                if (!linha || linha->fieldName().isEmpty())
                    continue;
                Configuracao c;
                c.nome = linha->objectName();
                c.coluna = linha->fieldName();
                c.tipo = tipoDaLinha(*linha);
                if (isDescriptionColumn(c.coluna.toUpper())) {
                    c.coluna = colunaDaHora(c.coluna);
                    if (c.coluna.isEmpty())
                        continue;
                    c.tipo = widgets::ControlKind::TimeEdit;
                }
                c.legenda = limpa(linha->caption());
                if (c.legenda.isEmpty())
                    c.legenda = nomeDaColuna(c.coluna);
                situa(grade, janela, c.paginas, c.grupos);
                // The category rows above it are the grid's groups.
                QStringList categorias;
                for (widgets::VGridRow* p = linha->parentRow(); p; p = p->parentRow())
                    if (!limpa(p->caption()).isEmpty())
                        categorias.prepend(limpa(p->caption()));
                c.grupos += categorias;
                if (c.tipo == widgets::ControlKind::ComboBox) {
                    c.itens = linha->items();
                    for (int i = 0; i < linha->items().size(); ++i)
                        c.valores << linha->valueOfItem(i);
                } else if (c.tipo == widgets::ControlKind::CheckBox) {
                    c.valores = {linha->valueChecked(), linha->valueUnchecked()};
                }
                c.controle = grade;
                c.linha = linha;
                c.registro_ = registro;
                acrescenta(std::move(c));
            }
            continue;
        }
        const widgets::ControlDecl* d = widgets::declarationOf(w);
        if (!d || d->field.isEmpty() || fonteDe(w) != registro)
            continue;
        // A text that shows a column of the row no control edits (a job's number) names that
        // column: its value is kept by the save and shows in the history.
        const bool mostraColuna = d->kind == widgets::ControlKind::Text && findParametrosColumn(d->field.toUpper());
        if (!ehConfiguracao(d->kind) && !mostraColuna)
            continue;
        Configuracao c;
        c.nome = w->objectName();
        c.coluna = d->field;
        c.tipo = d->kind;
        if (isDescriptionColumn(c.coluna.toUpper())) {
            // A description shown in an edit is no setting; a time of day typed as HH:MM is the
            // setting of its stored column; a code whose stored key is another column (a price
            // table's sequence) is the setting of that column.
            if (const QString hora = colunaDaHora(c.coluna); !hora.isEmpty()) {
                c.coluna = hora;
                c.tipo = widgets::ControlKind::TimeEdit;
            } else if (const QString chave = colunaDaChave(w); !chave.isEmpty()) {
                c.coluna = chave;
                c.tipo = widgets::ControlKind::Edit;
            } else {
                continue;
            }
        }
        if (const QLabel* rotulo = widgets::captionLabelOf(w))
            c.legenda = limpa(rotulo->text());
        if (c.legenda.isEmpty()) {
            if (const auto* botao = qobject_cast<const QAbstractButton*>(w))
                c.legenda = limpa(botao->text());
            else if (const auto* grupo = qobject_cast<const QGroupBox*>(w))
                c.legenda = limpa(grupo->title());
        }
        if (c.legenda.isEmpty())
            c.legenda = limpa(d->caption);
        situa(w, janela, c.paginas, c.grupos);
        if (mostraColuna && !c.grupos.isEmpty())
            c.legenda = c.grupos.join(kSeparador) + kSeparador + c.legenda;  // "Política de Pontualidade › Serviço › ID Job"
        // A control whose caption only joins it to the one before it on its line ("a" in
        // "Quantidade Sob Consulta [ ] a [ ]") is named as the line reads.
        if (d->sameLine && letras(c.legenda) < 2 && !c.legenda.isEmpty()) {
            if (const Configuracao* antes = anteriorNaLinha(w))
                c.legenda = antes->legenda + QStringLiteral(" … ") + c.legenda;
        }
        switch (d->kind) {
        case widgets::ControlKind::CheckBox:
            if (const auto* caixa = qobject_cast<const widgets::DBCheckBox*>(w))
                c.valores = {caixa->valueChecked, caixa->valueUnchecked};
            break;
        case widgets::ControlKind::RadioGroup:
        case widgets::ControlKind::ComboBox:
            c.itens = d->items;
            c.valores = d->values;
            break;
        default: break;
        }
        c.controle = w;
        c.registro_ = registro;
        acrescenta(std::move(c));
    }
    nomeiaOsSemLegenda();
}

const Configuracao* CatalogoConfiguracoes::anteriorNaLinha(const QWidget* w) const
{
    for (auto it = configuracoes_.rbegin(); it != configuracoes_.rend(); ++it)
        if (!it->linha && it->controle && it->controle->parentWidget() == w->parentWidget())
            return &*it;
    return nullptr;
}

void CatalogoConfiguracoes::nomeiaOsSemLegenda()
{
    // A control that nothing on the screen names (a check box without text) is named by the
    // control after it on its line ("[x] Limitar Data do Romaneio até [ ] Dias"), and that one
    // then by its line as it reads to the end; else by its framed group; else by its column,
    // in words.
    for (std::size_t i = 0; i < configuracoes_.size(); ++i) {
        Configuracao& c = configuracoes_[i];
        if (!c.legenda.isEmpty() || c.linha)
            continue;
        Configuracao* depois = i + 1 < configuracoes_.size() ? &configuracoes_[i + 1] : nullptr;
        const widgets::ControlDecl* d = depois ? widgets::declarationOf(depois->controle) : nullptr;
        if (d && d->sameLine && depois->controle->parentWidget() == c.controle->parentWidget()
            && !depois->legenda.isEmpty()) {
            c.legenda = depois->legenda;
            if (!d->suffix.isEmpty())
                depois->legenda += QStringLiteral(" … ") + limpa(d->suffix);
        } else if (!c.grupos.isEmpty()) {
            c.legenda = c.grupos.last();
        } else {
            c.legenda = nomeDaColuna(c.coluna);
        }
    }
    // Settings of one page that share a caption (the "Horário Execução" of each job's box)
    // are told apart by the innermost framed group (or governing row) of their own that the
    // others do not share; settings of one group by the control their line begins with
    // ("Data Produção … Obrigatório").
    QHash<QString, std::vector<std::size_t>> iguais;
    for (std::size_t i = 0; i < configuracoes_.size(); ++i)
        iguais[configuracoes_[i].caminho() + u'\n' + configuracoes_[i].legenda].push_back(i);
    std::vector<std::pair<std::size_t, QString>> novas;
    for (const std::vector<std::size_t>& grupo : std::as_const(iguais)) {
        if (grupo.size() < 2)
            continue;
        for (std::size_t k : grupo) {
            const Configuracao& c = configuracoes_[k];
            QString prefixo;
            for (int nivel = int(c.grupos.size()) - 1; nivel >= 0 && prefixo.isEmpty(); --nivel) {
                bool deTodos = true;
                for (std::size_t outro : grupo)
                    deTodos = deTodos && configuracoes_[outro].grupos.contains(c.grupos[nivel]);
                if (!deTodos)
                    prefixo = c.grupos[nivel];
            }
            const widgets::ControlDecl* d = c.linha ? nullptr : widgets::declarationOf(c.controle);
            if (prefixo.isEmpty() && d && d->sameLine && k > 0) {
                const Configuracao& antes = configuracoes_[k - 1];
                if (!antes.linha && antes.controle && antes.controle->parentWidget() == c.controle->parentWidget())
                    novas.emplace_back(k, antes.legenda + QStringLiteral(" … ") + c.legenda);
                continue;
            }
            if (!prefixo.isEmpty())
                novas.emplace_back(k, prefixo + kSeparador + c.legenda);
        }
    }
    for (const auto& [k, legenda] : novas)
        configuracoes_[k].legenda = legenda;
}

const Configuracao* CatalogoConfiguracoes::daColuna(const QString& coluna) const
{
    const auto it = porColuna_.constFind(coluna.toUpper());
    return it == porColuna_.constEnd() ? nullptr : &configuracoes_[*it];
}

const Configuracao* CatalogoConfiguracoes::doNome(const QString& nome) const
{
    const auto it = porNome_.constFind(nome);
    return it == porNome_.constEnd() ? nullptr : &configuracoes_[*it];
}

const Configuracao* CatalogoConfiguracoes::doControle(const QWidget* controle) const
{
    for (const QWidget* w = controle; w; w = w->parentWidget()) {
        if (qobject_cast<const widgets::DBVerticalGrid*>(w))
            return nullptr;  // a grid's rows are found by doNome
        if (const auto it = porNome_.constFind(w->objectName()); it != porNome_.constEnd() && !w->objectName().isEmpty()
                                                                    && configuracoes_[*it].controle == w)
            return &configuracoes_[*it];
    }
    return nullptr;
}

} // namespace parametros::editor
