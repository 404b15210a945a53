#pragma once

#include "data/Value.h"

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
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
    DAlways,  // as D2, and an empty code is looked up as 0 (which normally describes nothing)
    V,   // validate: an unknown code shows the message, clears the named columns and aborts
    A,   // validate an active entity: an inactive entity shows the message and aborts
    Q,   // as D0, then the field's own query must return a row, else the message and abort
    // describe on a label (descriptionLabel): an unknown code shows the message, empties the
    // label, clears the named columns and aborts; an empty code empties the label and clears
    // them too. A text code that holds a number is looked up as a number.
    L,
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
    // Values of the search's named parameters (what the user typed elsewhere, the user name):
    // bound when the search runs, never written into its text.
    std::function<std::vector<std::pair<QString, data::Value>>()> searchParams;
    // F3 in the edit clicks the button; false for edits without a search key.
    bool searchKey = true;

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
    // Variant V: an empty code ends the check and leaves the description as it is.
    bool emptyKeepsDescription = false;
    QStringList clearOnFailure;
    // Variant D1: the text an empty code shows in place of a description (empty: cleared).
    QString nullDescription;
    // Variant A: when set, a code that is not found clears clearOnFailure and shows this
    // message without aborting (an entity that exists but is inactive still aborts).
    QString notFoundMessage;
    // Variant Q: a query with one parameter, the code; no row means refusal.
    QString ownQuery;

    // Variant L: the label that shows the description (bound to no column); the described
    // row column, when given, receives the description too.
    QString descriptionLabel;
    // "%1" in the search and in the extra condition stands for the row's company (a number).
    bool companyInTexts = false;
    // The button leaves the focus where it is.
    bool buttonKeepsFocus = false;
    // An exit check of the page's own, run in place of the variant's (while the row is being
    // edited), by the edit's exit and after a code is chosen in the search.
    std::function<void()> ownExit;
    // Variant V: a further check of a code that was found, once its description is written;
    // it shows its own message and aborts when it refuses the code.
    std::function<void(const data::Value& code)> furtherCheck;
    // Variant Q: other parameters of the own query, with fixed values (the code goes to the
    // first parameter not named here).
    std::vector<std::pair<QString, data::Value>> ownQueryParams;
    // Variant Q: the description columns are filled from the own query's row (describe's
    // table columns name its columns) instead of the table, and an empty code clears them.
    bool ownQueryDescribes = false;
};

// The three handlers of one code field, bound to the row's data source.
class CodeLookup {
public:
    // Opens the search dialog: query text, result column, default search column, default
    // operator; returns the chosen value or null.
    using SearchFn = std::function<data::Value(const QString& sql, int resultColumn, int defaultColumn, int defaultOperator)>;
    // The same, with values for the query's named parameters.
    using Parametros = std::vector<std::pair<QString, data::Value>>;
    using BoundSearchFn = std::function<data::Value(const QString& sql, const Parametros& params, int resultColumn,
                                                    int defaultColumn, int defaultOperator)>;

    CodeLookup(CodeLookupDecl decl, data::DataSource* row, widgets::DBEdit* edit, widgets::SpeedButton* button);
    // Unbinds its handlers from controls that outlive it (a window deletes its controls after
    // the objects its pages own).
    ~CodeLookup();
    CodeLookup(const CodeLookup&) = delete;
    CodeLookup& operator=(const CodeLookup&) = delete;

    const CodeLookupDecl& decl() const { return decl_; }

    // The code field whose edit this is (null when the edit has none).
    static CodeLookup* of(const QWidget* edit);
    // The description of a code as its field shows it (the first described column, or the
    // label's text), looked up without message and without touching the row; null when the
    // code describes nothing. `empresa`: the company of codes unique within a company (the
    // row's when null).
    data::Value descricao(const data::Value& codigo, const data::Value& empresa = {}) const;

    // The lookup button: search, write the chosen code, then run the exit check.
    void ButtonClick();
    // F3 in the code edit clicks the button (runs its click handler, the page's own when it
    // has one), and nothing else.
    void EditKeyDown(int& key);
    // The exit check of the variant.
    void EditExit();

    // Binds the handlers to the controls' events (through the handler guard).
    void bindHandlers();

    // Variant L: the label of the description, and filling it from the code as it stands,
    // with no message and no change to the row (for showing a page).
    void setLabel(QLabel* label) { label_ = label; }
    QLabel* label() const { return label_; }
    void describeLabel();

    // The search in use (the module's search dialog unless a test sets another).
    static SearchFn& search();
    // The search of queries with named parameters (the module's search dialog unless a test
    // sets another).
    static BoundSearchFn& boundSearch();
    // The company appended to company-bound queries (the row's CODIGO_EMPRESA by default).
    std::function<data::Value()> company;
    // The search text when the page builds it at the click (it may look the field's context
    // up first); the declared text when unset.
    std::function<QString()> searchText;
    // The page's further behaviour once the exit check has passed (not run when it aborts).
    std::function<void()> afterExit;
    // The page's own exit check, in place of the variant's (a field whose check the pattern
    // does not cover); the button and F3 stay the pattern's.
    std::function<void()> ownCheck;

private:
    void exitCheck();
    data::Field& rowField(const QString& column) const;
    QString lookUpCondition() const;
    data::Value lookUp(const QString& tableColumn, const data::Value& code) const;
    void clearColumns(const QStringList& columns) const;
    QStringList describedColumns() const;
    void show(const QString& text, MessageKind kind) const;
    bool codeIsEmpty() const;
    QString companyText() const;
    // Variant L: the description of the code, looked up as a number when it is one.
    data::Value describeCode(const data::Value& code) const;

    CodeLookupDecl decl_;
    QPointer<data::DataSource> row_;
    QPointer<widgets::DBEdit> edit_;
    QPointer<widgets::SpeedButton> button_;
    QPointer<QLabel> label_;
    bool bound_ = false;
};

// The code fields a page declares: each finds its edit and button among the window's controls
// by their designed names and binds its handlers.
std::vector<std::unique_ptr<CodeLookup>> bindCodeLookups(QWidget* window, const std::vector<CodeLookupDecl>& decls,
                                                         data::DataSource* row);

} // namespace parametros::editor
