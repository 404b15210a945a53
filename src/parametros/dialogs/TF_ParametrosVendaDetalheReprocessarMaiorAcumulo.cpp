/*
 * Supplies the period-based parts of a reprocessing dialog: two date edits, their proposed values,
 * the check on them, and the PL/SQL block with its date parameters. The edits are the only state
 * the overrides share, and each override reads their text afresh. ligaDatas does no checking of
 * its own, so verificaDatas has to run before it on the same text.
 */
#include "parametros/dialogs/TF_ParametrosVendaDetalheReprocessarMaiorAcumulo.h"

#include "data/DateTime.h"
#include "data/Errors.h"
#include "data/Query.h"
#include "widgets/Edits.h"
#include "widgets/Messages.h"

TF_ParametrosVendaDetalheReprocessarMaiorAcumulo::TF_ParametrosVendaDetalheReprocessarMaiorAcumulo(QWidget* parent)
    : TF_ParametrosVendaDetalheReprocessar(parent)
{
    setObjectName(QStringLiteral("F_ParametrosVendaDetalheReprocessarMaiorAcumulo"));
    setCaption(QString::fromUtf8("Reprocessar Maior Acúmulo"));
    edtDataInicial = criaData(QStringLiteral("edtDataInicial"), QString::fromUtf8("Período"));
    edtDataFinal = criaData(QStringLiteral("edtDataFinal"), QString::fromUtf8("até"));
}

double TF_ParametrosVendaDetalheReprocessarMaiorAcumulo::primeiroDiaProposto(double hoje)
{
    // Days back by weekday, Monday (1) to Sunday (7).
    static const int diasAtras[] = {0, 4, 4, 2, 2, 2, 2, 3};
    // Monday goes back 4 days to Thursday, Tuesday 4 to Friday and Sunday 3 to Thursday, so the
    // result never falls on a weekend. Index 0 only fills the slot that dayOfWeek() returns for an
    // invalid date.
    return hoje - diasAtras[data::toQDate(hoje).dayOfWeek()];
}

void TF_ParametrosVendaDetalheReprocessarMaiorAcumulo::propoeDatas(double hoje)
{
    const QString primeiro = data::dateToText(primeiroDiaProposto(hoje));
    edtDataInicial->setText(primeiro);
    edtDataFinal->setText(primeiro);
}

void TF_ParametrosVendaDetalheReprocessarMaiorAcumulo::verificaDatas(double hoje)
{
    const double inicio = dataDoEdit(edtDataInicial);
    const double fim = dataDoEdit(edtDataFinal);
    if (inicio >= hoje || fim >= hoje) {
        widgets::MessageDlg(QString::fromUtf8("Não é permitido reprocessar datas igual ou superior a data de hoje. Por favor, "
                                              "informe outro período e repita a operação!"),
                            widgets::MsgType::Information, widgets::mbOK);
        data::Abort();
    }
    // Equal dates pass, which propoeDatas relies on: it puts the same day in both edits, a one-day
    // period.
    if (fim < inicio) {
        widgets::MessageDlg(QString::fromUtf8("A data final do período não pode ser anterior à data inicial. Por favor, "
                                              "informe outro período e repita a operação!"),
                            widgets::MsgType::Information, widgets::mbOK);
        data::Abort();
    }
}

QStringList TF_ParametrosVendaDetalheReprocessarMaiorAcumulo::chamada() const
{
    // The block commits its own work, so a later rollback by the caller cannot undo it. CLIENTE is
    // not bound by ligaDatas, which sets only the two dates.
    return {QStringLiteral(" BEGIN ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE(:CLIENTE, :DATA_INICIO, :DATA_FIM);"),
            QStringLiteral("  COMMIT; end;")};
}

void TF_ParametrosVendaDetalheReprocessarMaiorAcumulo::ligaDatas(data::Query& q) const
{
    q.paramByName(QStringLiteral("DATA_INICIO")).setAsDateTime(dataDoEdit(edtDataInicial));
    q.paramByName(QStringLiteral("DATA_FIM")).setAsDateTime(dataDoEdit(edtDataFinal));
}
