#pragma once

#include "parametros/GravacaoParametros.h"

#include <QString>
#include <QStringList>
#include <vector>

// The database jobs of the automatic processes that a company's parameters switch on, kept in
// step with the row each time it is saved. Six processes share one job among all companies
// that have them on (the hour and the job number are the same in all those rows); the largest
// exposure has one job per company; the due-date reminder's job has the fixed number 200001.
// Jobs created or dropped and hours copied to other companies take effect at once: a later
// refusal of the save does not undo them.
namespace parametros {

// A process whose job is shared between companies.
struct ProcessoJobCompartilhado {
    enum class HoraObrigatoria {
        Zero,     // an hour of 0 (or empty) is refused
        Nula,     // only an empty hour is refused
        Nenhuma,  // the save already made an empty hour 0 (00:00)
    };

    const char* flag;
    const char* hora;
    const char* horaTexto;  // the hour as typed (HH:MM)
    const char* numeroJob;
    char tipo;              // the letter Q_ValidaJob selects the process by
    HoraObrigatoria horaObrigatoria;
    const char* avisoHora;  // the warning of a missing hour
    const char* fimPergunta;  // how the question about another company's hour ends
    const char* rotina;     // the job block's routine line; null: the default-blocking routine of the row
};

// Order cancellation, punctuality, inactivity blocking, default blocking, largest accumulation.
const std::vector<ProcessoJobCompartilhado>& processosJobCompartilhado();
const ProcessoJobCompartilhado& processoJob(char tipo);

// The overdue-blocking routine goes into the job's block as code: only a schema-qualified name
// of a stored routine (SCHEMA.ROUTINE, SCHEMA.PACKAGE.ROUTINE) is taken.
bool RotinaQualificada(const QString& rotina);
// Refuses anything else with the message (and aborts).
void VerificaRotinaInadimplencia(const QString& rotina);

// The save's job steps, in their places of the save: the reminder and the order cancellation;
// then (after the Safe Trace settings) punctuality, inactivity, default, largest accumulation
// and largest exposure.
void MantemJobsLembreteCancelamento(ContextoGravacao& c);
void MantemJobsCredito(ContextoGravacao& c);

void MantemJobLembrete(ContextoGravacao& c);
void MantemJobCompartilhado(ContextoGravacao& c, const ProcessoJobCompartilhado& p);
void MantemJobMaiorExposicao(ContextoGravacao& c);

// ---- the schedule of a job created now for the hour (a fraction of a day)
// Tomorrow at that hour, from the server's date and time.
double ProximaExecucaoJob(double agoraServidor, double hora);
// "trunc(SYSDATE) + 1 +  " and the hour with a point as decimal separator.
QString IntervaloJob(double hora);
// The block the job of a shared process runs for the company (rotina: the routine line).
QString BlocoJobEmpresa(const QString& codigoEmpresa, const QString& rotina);
QString BlocoJobLembrete();
QString BlocoJobCancelamento();
QString BlocoJobMaiorExposicao();

// ---- the statements (the list form's Q_ValidaJob and copy statements)
QStringList SqlValidaJob();
// The copy of the hour (and job number) to the other companies that have the process on;
// tipo 'N' is the reminder (hour only).
QStringList SqlAtualizaParametros(char tipo);

} // namespace parametros
