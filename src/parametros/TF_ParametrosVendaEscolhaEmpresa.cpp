/*
 * Offers one company to choose in a modal window and hands back its code. A query collects the
 * companies into code and label pairs, the constructor loads them into the combo box with the code
 * as hidden item data, and `empresa` reads that data back. The static `escolhe` runs the whole
 * sequence: build the window, preselect, show, and turn a cancel into a null value.
 */
#include "parametros/TF_ParametrosVendaEscolhaEmpresa.h"

#include "data/Field.h"
#include "data/Query.h"
#include "widgets/Commands.h"
#include "widgets/Messages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace parametros {

std::vector<std::pair<data::Value, QString>> empresasComParametros(data::Connection& db)
{
    data::Query q(&db);
    // The join drops a parameter row whose company has no EMPRESA record, and the subquery drops
    // the companies outside EMPRESAS_PERMITIDAS. The ordering decides which company the combo box
    // shows first.
    q.sql().setLines({QStringLiteral("SELECT P.CODIGO_EMPRESA, E.RAZAO_SOCIAL"),
                      QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS P, ZEBLO_FIS.EMPRESA E"),
                      QStringLiteral(" WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"),
                      QStringLiteral("   AND P.CODIGO_EMPRESA IN (SELECT X.CODIGO_EMPRESA FROM ZEBLO.EMPRESAS_PERMITIDAS X)"),
                      QStringLiteral(" ORDER BY P.CODIGO_EMPRESA")});
    q.open();
    std::vector<std::pair<data::Value, QString>> empresas;
    for (q.first(); !q.eof(); q.next()) {
        const data::Value codigo = q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
        // Two digits are a minimum width: code 3 gives "(03)", 120 gives "(120)". The name is
        // substituted last, so a "%1" inside it stays as text.
        empresas.emplace_back(codigo, QStringLiteral("(%1) %2")
                                          .arg(codigo.toInt(), 2, 10, QLatin1Char('0'))
                                          .arg(q.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString()));
    }
    return empresas;
}

} // namespace parametros

TF_ParametrosVendaEscolhaEmpresa::TF_ParametrosVendaEscolhaEmpresa(data::Connection& db, const QString& caption,
                                                                   const QString& pergunta, QWidget* parent)
    : widgets::Form(parent)
{
    setObjectName(QStringLiteral("F_ParametrosVendaEscolhaEmpresa"));
    setCaption(caption);
    auto* layout = new QVBoxLayout(this);
    lblPergunta = new QLabel(pergunta, this);
    lblPergunta->setObjectName(QStringLiteral("lblPergunta"));
    cbxEmpresa = new QComboBox(this);
    cbxEmpresa->setObjectName(QStringLiteral("cbxEmpresa"));
    cbxEmpresa->setMinimumWidth(380);
    // The code is stored as qlonglong, the type that `escolhe` searches for and `empresa` reads;
    // keep the three in step.
    for (const auto& [codigo, nome] : parametros::empresasComParametros(db))
        cbxEmpresa->addItem(nome, QVariant::fromValue(static_cast<qlonglong>(codigo.toInt())));
    lblPergunta->setBuddy(cbxEmpresa);
    layout->addWidget(lblPergunta);
    layout->addWidget(cbxEmpresa);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnOk = new widgets::Button(this, QStringLiteral("btnOk"), QStringLiteral("&OK"));
    btnCancela = new widgets::Button(this, QStringLiteral("btnCancela"), QStringLiteral("&Cancela"));
    btnOk->setDefault(true);
    // With no company to offer, only cancelling is left, so OK cannot return an empty choice.
    btnOk->setEnabled(cbxEmpresa->count() > 0);
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancela);
    layout->addLayout(botoes);
    btnOk->OnClick = [this](QObject*) { setModalResult(widgets::mrOk); };
    btnCancela->OnClick = [this](QObject*) { setModalResult(widgets::mrCancel); };
    ActiveControl = cbxEmpresa;
}

data::Value TF_ParametrosVendaEscolhaEmpresa::empresa() const
{
    // An empty combo box has index -1, which becomes null rather than company 0.
    if (cbxEmpresa->currentIndex() < 0)
        return {};
    return data::Value(static_cast<std::int64_t>(cbxEmpresa->currentData().toLongLong()));
}

data::Value TF_ParametrosVendaEscolhaEmpresa::escolhe(data::Connection& db, const QString& caption,
                                                      const QString& pergunta, QWidget* parent, const data::Value& atual)
{
    TF_ParametrosVendaEscolhaEmpresa janela(db, caption, pergunta, parent);
    // A null `atual` and a code that is not in the list both end as -1; the index is then left
    // alone, and the combo box stays on the first item it was given.
    if (const int i = atual.isNull() ? -1 : janela.cbxEmpresa->findData(QVariant::fromValue(static_cast<qlonglong>(atual.toInt())));
        i >= 0)
        janela.cbxEmpresa->setCurrentIndex(i);
    if (janela.ShowModal() != widgets::mrOk)
        return {};
    return janela.empresa();
}
