/*
 * Builds the SELECT statements that read the sales parameters row and sets up the dataset that
 * holds it. Two shared pieces, the row's column list and the FROM/WHERE/ORDER part, are combined
 * into a short list, a whole-row form and a plain read of the stored columns. The main table opens
 * with the short list and takes the single-company statement as its whole-row SQL. Field names,
 * types, flags and formats come from the column tables, so the statements and the field setup must
 * keep agreeing on names.
 */
#include "parametros/ParametrosRecord.h"

#include "data/Query.h"
#include "parametros/ParametrosColumns.h"

namespace parametros {

namespace {

// The rows the list holds: the companies the user may see, in company order. `umaEmpresa`
// narrows them to the company of the parameter :CODIGO_EMPRESA.
QStringList origemDosRegistros(bool umaEmpresa)
{
    QStringList sql{
        QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS P"),
        QStringLiteral("     , ZEBLO_FIS.EMPRESA E"),
        QStringLiteral(" WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"),
        // A Multi CT-e account, when set, must be the company's own or its head office's.
        QStringLiteral("   AND (NVL(P.MULTICTE_CONTA_CONTABIL, 0) = 0"),
        QStringLiteral("        OR EXISTS (SELECT 1"),
        QStringLiteral("                     FROM ZEBLO_FIS.CONTA_CONTABIL MC"),
        QStringLiteral("                    WHERE MC.CONTA = P.MULTICTE_CONTA_CONTABIL"),
        QStringLiteral("                      AND (MC.CODIGO_EMPRESA = P.CODIGO_EMPRESA"),
        QStringLiteral("                           OR MC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA"),
        QStringLiteral("                                                      FROM ZEBLO_FIS.FILIAL F"),
        QStringLiteral("                                                     WHERE F.CODIGO_EMPRESA_FILIAL = P.CODIGO_EMPRESA))))"),
        QStringLiteral("   AND P.CODIGO_EMPRESA IN (SELECT X.CODIGO_EMPRESA FROM ZEBLO.EMPRESAS_PERMITIDAS X)"),
    };
    if (umaEmpresa)
        sql << QStringLiteral("   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // The ordering has to come last, after the optional company condition, or the statement would
    // not parse.
    sql << QStringLiteral(" ORDER BY P.CODIGO_EMPRESA");
    return sql;
}

// The row's own columns, as the list reads them (NVL where a null reads as a value).
QStringList colunasDoRegistro()
{
    QStringList sql;
    bool first = true;
    const auto add = [&](const QString& item) {
        // The first item opens the SELECT and later ones start with a comma, so nothing may be
        // added ahead of the first column.
        sql << (first ? QStringLiteral("SELECT ") : QStringLiteral("     , ")) + item;
        first = false;
    };
    for (const ParametrosColumn& c : parametrosColumns()) {
        const QString name = QString::fromLatin1(c.name);
        // The alias repeats the column's name so the field can still be found by it: with
        // readNullAs "0", a column X becomes NVL(P.X, 0) X.
        if (c.readNullAs)
            add(QStringLiteral("NVL(P.%1, %2) %1").arg(name, QString::fromLatin1(c.readNullAs)));
        else
            add(QStringLiteral("P.") + name);
    }
    return sql;
}

// The description expressions refer to the row as P, the alias set in the FROM part. Each is added
// with a leading comma, so they must follow the row's own columns.
QStringList registroInteiro(bool umaEmpresa)
{
    QStringList sql = colunasDoRegistro();
    for (const DescriptionColumn& d : descriptionColumns())
        sql << QStringLiteral("     , ") + QString::fromUtf8(d.expression) + u' ' + QString::fromLatin1(d.name);
    return sql + origemDosRegistros(umaEmpresa);
}

} // namespace

QStringList parametrosSelectSql()
{
    return registroInteiro(false);
}

QStringList parametrosListaSql()
{
    return QStringList{QStringLiteral("SELECT P.CODIGO_EMPRESA"), QStringLiteral("     , E.RAZAO_SOCIAL")} +
           origemDosRegistros(false);
}

QStringList parametrosRegistroSql()
{
    return registroInteiro(true);
}

// Reads one row without the company permission or account conditions and without descriptions.
// Nulls are replaced just as in the full row, so values from both reads can be compared.
QStringList parametrosColunasGravadasSql()
{
    return colunasDoRegistro() + QStringList{QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS P"),
                                              QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA")};
}

void configureMainTable(data::Query& query)
{
    query.sql().setLines(parametrosListaSql());
    query.setWholeRowSql(parametrosRegistroSql());
    // A column read through NVL gets no type from the database, so its type is declared here.
    for (const ParametrosColumn& c : parametrosColumns())
        if (c.readNullAs)
            query.setComputedFieldType(QString::fromLatin1(c.name), c.nvlType);
    for (const DescriptionColumn& d : descriptionColumns())
        query.setComputedFieldType(QString::fromLatin1(d.name), d.type);
    query.setUpdateTableName(QString::fromLatin1(kUpdateTable));
    query.setCachedUpdates(true);
    query.checkRequired = false;
}

void prepareMainTableFields(data::DataSet& dataSet)
{
    // The list runs this at every open, on the same columns: the fields are looked up by name
    // once for each set of fields, and the formats are built once.
    struct Names {
        data::FieldLookup columns{{}}, descriptions{{}}, formatted{{}};
        QStringList formats;
        Names()
        {
            QStringList names;
            for (const ParametrosColumn& c : parametrosColumns())
                names << QString::fromLatin1(c.name);
            columns = data::FieldLookup(names);
            // The list is reused for three lookups; without clearing it, the next one would also
            // carry the previous names.
            names.clear();
            for (const DescriptionColumn& d : descriptionColumns())
                names << QString::fromLatin1(d.name);
            descriptions = data::FieldLookup(names);
            names.clear();
            for (const DisplayFormat& f : displayFormats()) {
                names << QString::fromLatin1(f.column);
                formats << QString::fromLatin1(f.format);
            }
            formatted = data::FieldLookup(names);
        }
    };
    // Built at a thread's first call and kept for that thread, so lookups are not shared between
    // threads.
    thread_local Names names;
    const QString key = QString::fromLatin1(kKeyColumn);
    // Only the key gets pfAll; the other stored columns can be written but do not help to locate
    // the row.
    for (data::Field* field : names.columns.fields(dataSet))
        field->setProviderFlags(field->fieldName() == key ? data::pfAll : data::UpdateFlags(data::pfInUpdate));
    // With no flags, these computed values stay out of the written row, and an empty one does not
    // count as a missing required value.
    for (data::Field* field : names.descriptions.fields(dataSet)) {
        field->setProviderFlags(0);
        field->setRequired(false);
    }
    // Fields and formats are paired by position, so both must keep the order of displayFormats().
    const std::vector<data::Field*>& formatted = names.formatted.fields(dataSet);
    for (std::size_t i = 0; i < formatted.size(); ++i)
        formatted[i]->setDisplayFormat(names.formats[qsizetype(i)]);
}

// Values are set in list order, so for a column listed twice, first 0 and then 1, the row ends
// with 1.
void applyNewRecordDefaults(data::DataSet& dataSet)
{
    for (const ColumnDefault& d : newRecordDefaults())
        dataSet.fieldByName(QString::fromLatin1(d.name)).setValue(d.value());
}

} // namespace parametros
