#pragma once

#include <QStringList>

namespace data {
class DataSet;
class Query;
} // namespace data

// How the list form's dataset reads, marks and fills the sales parameters row.
namespace parametros {

// The update table of the row.
inline constexpr const char* kUpdateTable = "zeblo_ven.parametros";

// Every column of the row and its descriptions, for the companies the user may see that exist
// in ZEBLO_FIS.EMPRESA and whose Multi CT-e account (when set) belongs to the company or to a
// company of which it is a branch, in company order.
QStringList parametrosSelectSql();
// The same rows with the columns the list shows (CODIGO_EMPRESA, RAZAO_SOCIAL).
QStringList parametrosListaSql();
// The whole row of the company :CODIGO_EMPRESA, as parametrosSelectSql reads it.
QStringList parametrosRegistroSql();
// One company's stored row, its own columns only (no descriptions), read as the list reads
// them: what a save compares with the values its screen read.
QStringList parametrosColunasGravadasSql();

// Sets up a query to read the rows: the list's columns for every company and the whole row of
// one company when something first needs more of it (the editor opening it, an edit, a delete),
// the types of its computed columns, the update table, cached updates, and no required-field
// check of its own.
void configureMainTable(data::Query& query);

// After every open: CODIGO_EMPRESA is the key and the only locating column; every column of
// the row is written (those read through NVL too); the description columns are neither written
// nor locating nor required; the display formats.
void prepareMainTableFields(data::DataSet& dataSet);

// The values of a new row (the columns not named stay null). Runs no query.
void applyNewRecordDefaults(data::DataSet& dataSet);

} // namespace parametros
