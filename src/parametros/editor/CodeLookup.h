#pragma once

#include "data/Value.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace data {
class DataSource;
class Field;
}
namespace widgets {
class DBEdit;
class SpeedButton;
}

namespace parametros::editor {

// How the exit check of a code field treats the typed code.
enum class LookupVariant {
    D0,  // describe when filled; an unknown code only empties the description
    D1,  // as D0, and an empty code clears the description
    D2,  // as D0, several description columns from the same row
    V,   // validate: an unknown code shows the message, clears the named columns and aborts
    A,   // validate an active entity: an inactive entity shows the message and aborts
    Q,   // as D0, then the field's own query must return a row, else the message and abort
};

enum class MessageKind { Error, Warning, Information, Plain };

// A column of the looked-up table and the row column that receives it.
struct LookupTarget {
    QString tableColumn;
    QString rowColumn;
};

// One code field of the editor: the code edit, its lookup button, the search query and the
// exit check. The pages declare these; CodeLookup supplies the three handlers.
struct CodeLookupDecl {
    QString edit;        // designed name of the code edit
    QString button;      // designed name of the lookup button
    QString codeColumn;  // row column the edit is bound to

    // The search: a fixed query text, optionally followed by the row's company and a closing text.
    QString searchSql;
    bool appendCompany = false;
    QString afterCompany;
    int defaultOperator = 0;
    int defaultColumn = 0;
    int resultColumn = 1;
    // The button does nothing while disabled (its click may be run by F3).
    bool buttonChecksEnabled = false;

    // The exit check: table and key looked up, and the description column(s) filled.
    QString table;
    QString keyColumn;
    std::vector<LookupTarget> describe;
    QString extraCondition;
    // The key is unique only within a company (a price table's number): the exit check looks
    // among the rows of the row's company.
    bool keyWithinCompany = false;
    LookupVariant variant = LookupVariant::D0;
    QString message;
    MessageKind messageKind = MessageKind::Error;
    // Variant V: a code of 0 counts as empty.
    bool zeroIsEmpty = false;
    QStringList clearOnFailure;
    // Variant A: when set, a code that is not found clears clearOnFailure and shows this
    // message without aborting (an entity that exists but is inactive still aborts).
    QString notFoundMessage;
    // Variant Q: a query with one parameter, the code; no row means refusal.
    QString ownQuery;
};

// The three handlers of one code field, bound to the row's data source.
class CodeLookup {
public:
    // Opens the search dialog: query text, result column, default search column, default
    // operator; returns the chosen value or null.
    using SearchFn = std::function<data::Value(const QString& sql, int resultColumn, int defaultColumn, int defaultOperator)>;

    CodeLookup(CodeLookupDecl decl, data::DataSource* row, widgets::DBEdit* edit, widgets::SpeedButton* button);
    // Unbinds its handlers from controls that outlive it (a window deletes its controls after
    // the objects its pages own).
    ~CodeLookup();
    CodeLookup(const CodeLookup&) = delete;
    CodeLookup& operator=(const CodeLookup&) = delete;

    const CodeLookupDecl& decl() const { return decl_; }

    // The lookup button: search, write the chosen code, then run the exit check.
    void ButtonClick();
    // F3 in the code edit clicks the button, and nothing else.
    void EditKeyDown(int& key);
    // The exit check of the variant.
    void EditExit();

    // Binds the handlers to the controls' events (through the handler guard).
    void bindHandlers();

    // The search in use (the module's search dialog unless a test sets another).
    static SearchFn& search();
    // The company appended to company-bound queries (the row's CODIGO_EMPRESA by default).
    std::function<data::Value()> company;

private:
    data::Field& rowField(const QString& column) const;
    QString lookUpCondition() const;
    data::Value lookUp(const QString& tableColumn, const data::Value& code) const;
    void clearColumns(const QStringList& columns) const;
    QStringList describedColumns() const;
    void show(const QString& text, MessageKind kind) const;
    bool codeIsEmpty() const;

    CodeLookupDecl decl_;
    QPointer<data::DataSource> row_;
    QPointer<widgets::DBEdit> edit_;
    QPointer<widgets::SpeedButton> button_;
    bool bound_ = false;
};

// The code fields a page declares: each finds its edit and button among the window's controls
// by their designed names and binds its handlers.
std::vector<std::unique_ptr<CodeLookup>> bindCodeLookups(QWidget* window, const std::vector<CodeLookupDecl>& decls,
                                                         data::DataSource* row);

} // namespace parametros::editor
