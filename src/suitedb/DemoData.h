#pragma once

#include "suitedb/SuiteDatabase.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The demo data set of the suite database (loadDemoData in SuiteDatabase.h).
//
// Codes of the lookup tables follow one rule so that every code field of the editor has
// valid, inactive and unknown codes to try:
//  - a table with rowsPerLookup rows uses the codes 1..rowsPerLookup (where a table has both
//    an internal key and a code typed by the user, the key is n and the code is n plus a
//    fixed offset: situations 10 + n, expenses 100 + n, sectors 10 + n, destinations 50 + n...);
//  - where a table has an active flag (ATIVO, ATIVA), the rows whose n is a multiple of 4 are
//    inactive; so are the entities (ZEBLO_VEN.ENTIDADE.ATIVA) of the agents, customers,
//    suppliers and carriers whose n is a multiple of 4. Entities are numbered in that order
//    (agents first), and an entity's code is 1000 + its id;
//  - the last carrier points at an entity that does not exist;
//  - any code above the last row is unknown (demoUnknownCode is unknown in every table).
// Tables that belong to a company (warehouses, ledger accounts, bank accounts, price tables,
// scale workstations) number their rows company * 1000 + n; warehouses of companies above 999
// (six-digit codes) take (company mod 1000) * 1000 + (company div 1000) * rowsPerLookup + n.
namespace suitedb {

// Database users of the demo: each has an employee record (ZEBLO_RH.FUNCIONARIO.USERNAME),
// and they appear in the permission lists of the parameters. The first is the main user.
QStringList demoUsers();

// A code that no lookup table of the demo data holds.
constexpr int demoUnknownCode = 999999;

// The companies of the demo data for the given options.
struct DemoLayout {
    QList<int> companies;              // every ZEBLO_FIS.EMPRESA code, 1..options.companies
    QMap<int, int> headOf;             // branch company -> the company it is a branch of
    int hiddenCompany = 0;             // a head company the demo users may not see
    int companyWithoutParameters = 0;  // a visible company without a parameters row yet (0: none)
    QList<int> companiesWithParameters;
};

// Refuses options the demo data cannot be built from (too few companies or rows).
DemoLayout demoLayout(const DemoOptions& options);

} // namespace suitedb
