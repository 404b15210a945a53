/*
 * Turns a table of control declarations into data-bound widgets laid out in grids. buildControls
 * walks the table in order, has createControl make each widget, and places it in the grid of the
 * page or of the container it names; a second pass, in reverse, settles which rows take the free
 * height. Each widget carries a copy of its declaration as a child object, which declarationOf and
 * captionLabelOf read back. Apart from the layout work, followField ties rules to a data source's
 * signals, and a thread-local pointer lets a living FollowedRules collect them for a rerun.
 */
#include "widgets/ControlFactory.h"

#include "data/DataSource.h"
#include "data/Field.h"
#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/DBGrid.h"
#include "widgets/Edits.h"
#include "widgets/HandlerGuard.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <map>

namespace widgets {

namespace {

// Pixels; used for a CodeField whose declaration gives no width of its own.
constexpr int kCodeEditWidth = 80;
constexpr int kDescriptionMinimumWidth = 200;
constexpr int kGridColumnWidth = 180;
constexpr int kLineSpacing = 6;

// These kinds get an Area of their own in buildControls, so later declarations can name them in
// `group`.
bool isContainer(ControlKind kind)
{
    return kind == ControlKind::GroupBox || kind == ControlKind::Panel;
}

// The declaration of a control, kept as a child object of the control.
class DeclaredControl : public QObject {
public:
    // Parented to the control, so Qt deletes the record together with it. The declaration is
    // copied, so the table it came from need not outlive the build.
    DeclaredControl(QWidget* control, const ControlDecl& d) : QObject(control), decl(d)
    {
        setObjectName(QString::fromLatin1(kName));
    }
    static constexpr const char* kName = "zebloDeclaracao";
    ControlDecl decl;
    // The label is a separate widget beside the control and may be deleted first; the pointer then
    // reads null instead of dangling.
    QPointer<QLabel> captionLabel;
};

// Looks at direct children only, so a container yields its own record and not that of a control
// inside it. The class has no Q_OBJECT macro, hence dynamic_cast rather than qobject_cast.
DeclaredControl* declaredOf(const QWidget* control)
{
    if (!control)
        return nullptr;
    for (QObject* child : control->children())
        if (auto* d = dynamic_cast<DeclaredControl*>(child))
            return d;
    return nullptr;
}

} // namespace

const ControlDecl* declarationOf(const QWidget* control)
{
    const DeclaredControl* d = declaredOf(control);
    return d ? &d->decl : nullptr;
}

QLabel* captionLabelOf(const QWidget* control)
{
    const DeclaredControl* d = declaredOf(control);
    return d ? d->captionLabel.data() : nullptr;
}

// 42 is the character code of "*". Setting the style sheet replaces one the edit already had, so
// other styling must be merged into this string.
void setPasswordEcho(QLineEdit* edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}

// The field-bound kinds get their rules, items and key fields before the source and field, so that
// they are fully configured once bound. The returned widget belongs to `parent`.
QWidget* createControl(const ControlDecl& d, data::DataSource* source, QWidget* parent)
{
    QWidget* w = nullptr;
    switch (d.kind) {
    case ControlKind::Edit:
    case ControlKind::TimeEdit:
    case ControlKind::SpinEdit:
    case ControlKind::CodeField: {
        DBEdit* e = nullptr;
        // The edit kinds differ only in construction and number limits; the shared DBEdit pointer
        // lets the settings below be written once for them.
        if (d.kind == ControlKind::TimeEdit) {
            e = new DBTimeEdit(parent, d.name);
        } else if (d.kind == ControlKind::SpinEdit) {
            auto* spin = new DBSpinEdit(parent, d.name);
            spin->setRange(d.minimum, d.maximum);
            e = spin;
        } else {
            e = new DBEdit(parent, d.name);
            // Tests whether a limit was given, not its value: a minimum of 0 still sets the rule,
            // and either limit may be left open.
            if (d.minimum || d.maximum)
                e->setNumberRule({.minimum = d.minimum, .maximum = d.maximum});
        }
        // A time edit keeps its own HH:MM mask.
        if (!d.editMask.isEmpty() && d.kind != ControlKind::TimeEdit)
            e->setEditMask(d.editMask);
        e->setReadOnly(d.readOnly);
        if (d.password)
            setPasswordEcho(e);
        e->setUpperCase(d.upperCase);
        e->setDataSource(source);
        e->setDataField(d.field);
        w = e;
        break;
    }
    case ControlKind::CheckBox: {
        auto* c = new DBCheckBox(parent, d.name, d.caption);
        // With fewer than two values the box keeps its default pair.
        if (d.values.size() >= 2)
            c->setValues(d.values[0], d.values[1]);
        c->setReadOnly(d.readOnly);
        c->setDataSource(source);
        c->setDataField(d.field);
        w = c;
        break;
    }
    case ControlKind::RadioGroup: {
        auto* r = new DBRadioGroup(parent, d.name, d.caption);
        r->setColumns(d.columns);
        r->setItems(d.items, d.values);
        r->setReadOnly(d.readOnly);
        r->setDataSource(source);
        r->setDataField(d.field);
        w = r;
        break;
    }
    case ControlKind::ComboBox: {
        auto* c = new DBComboBox(parent, d.name);
        c->setItems(d.items, d.values);
        c->setDataSource(source);
        c->setDataField(d.field);
        w = c;
        break;
    }
    case ControlKind::LookupCombo: {
        auto* c = new DBLookupComboBox(parent, d.name);
        c->setKeyField(d.keyField);
        c->setListField(d.listField);
        c->setDataSource(source);
        c->setDataField(d.field);
        w = c;
        break;
    }
    case ControlKind::Memo: {
        auto* m = new DBMemo(parent, d.name);
        m->setDataSource(source);
        m->setDataField(d.field);
        w = m;
        break;
    }
    case ControlKind::Text: {
        auto* t = new DBText(parent, d.name);
        t->setDataSource(source);
        t->setDataField(d.field);
        w = t;
        break;
    }
    case ControlKind::Label: {
        auto* l = new QLabel(d.caption, parent);
        l->setObjectName(d.name);
        w = l;
        break;
    }
    case ControlKind::SpeedButton: {
        auto* b = new SpeedButton(parent, d.name, d.caption);
        b->setHint(d.hint);
        w = b;
        break;
    }
    case ControlKind::GroupBox: {
        auto* g = new QGroupBox(d.caption, parent);
        g->setObjectName(d.name);
        w = g;
        break;
    }
    case ControlKind::Panel: {
        w = new QWidget(parent);
        w->setObjectName(d.name);
        break;
    }
    case ControlKind::Grid: {
        auto* g = new DBGrid(parent, d.name);
        g->setDataSource(source);
        // One column per entry of `values`. A shorter `items` list is harmless because value(i)
        // yields an empty string past its end: three fields with two titles give a third column
        // with no title.
        for (int i = 0; i < d.values.size(); ++i)
            g->addColumn(d.values[i], d.items.value(i), kGridColumnWidth);
        g->setReadOnly(d.readOnly);
        w = g;
        break;
    }
    }
    // A SpeedButton received its hint through setHint, which takes ShowHint into account; a
    // tooltip set directly here would bypass that.
    if (!d.hint.isEmpty() && d.kind != ControlKind::SpeedButton)
        w->setToolTip(d.hint);
    // A declared width wins for each kind: a CodeField with width 120 is fixed at 120, with width
    // 0 at 80. Other kinds with width 0 are left to the layout.
    if (d.width > 0)
        w->setFixedWidth(d.width);
    else if (d.kind == ControlKind::CodeField)
        w->setFixedWidth(kCodeEditWidth);
    if (d.disabled)
        w->setEnabled(false);
    // Owned by the control through its parent, so the pointer need not be kept. buildControls
    // relies on this record existing when it stores the caption label.
    new DeclaredControl(w, d);
    return w;
}

namespace {

// These kinds get no separate caption label, so their line spans both grid columns when they start
// one.
bool carriesOwnCaption(ControlKind kind)
{
    return kind == ControlKind::CheckBox || kind == ControlKind::RadioGroup || kind == ControlKind::Label ||
           kind == ControlKind::SpeedButton || isContainer(kind) || kind == ControlKind::Grid;
}

// Controls that take the free width of their line; a line without one is closed by a stretch,
// so that its controls keep their own widths.
bool fillsLine(const ControlDecl& d)
{
    switch (d.kind) {
    case ControlKind::RadioGroup:
    case ControlKind::Memo:
    case ControlKind::Text:
    case ControlKind::GroupBox:
    case ControlKind::Panel:
    case ControlKind::Grid:
        return true;
    // A declared width fixes the control, so it can no longer absorb the free space: width 0 fills
    // the line, width 120 does not.
    case ControlKind::Edit:
    case ControlKind::SpinEdit:
    case ControlKind::ComboBox:
    case ControlKind::LookupCombo:
        return d.width <= 0;
    // A CodeField ends up here because its description, not its edit, takes the free width.
    default:
        return false;
    }
}

bool growsInHeight(ControlKind kind)
{
    return kind == ControlKind::Memo || kind == ControlKind::Grid;
}

// The row of a grid layout left empty to take the free height, so that the lines above keep
// their own heights; moved down when more controls are added to the layout later.
const char* const kFillerRowProperty = "zebloFillerRow";

// One layout being filled: the page's or a container's.
struct Area {
    // The parent given to the controls created in this area.
    QWidget* widget = nullptr;
    QGridLayout* grid = nullptr;
    int next = 0;                    // first free row
    QHBoxLayout* line = nullptr;     // the line being filled
    bool lineFilled = false;         // a control of the line takes its free width
    bool growsInHeight = false;      // a row of the layout takes the free height
};

// A container and where it sits in its parent's layout.
struct Placed {
    QString name;
    QString parentArea;
    // Row of the parent's grid that must grow when something inside the container does.
    int row;
};

// Ends the current line, if there is one, and resets the line state so that the next control opens
// a new row.
void closeLine(Area& a)
{
    if (a.line && !a.lineFilled)
        a.line->addStretch(1);
    a.line = nullptr;
    a.lineFilled = false;
}

// Prepares a grid for more lines, including one filled by an earlier build. If that build left its
// filler in row 3, row 3 loses its stretch and becomes the first free row, so new lines follow the
// old ones without a gap.
Area openArea(QWidget* widget, QGridLayout* grid)
{
    Area a;
    a.widget = widget;
    a.grid = grid;
    a.next = grid->rowCount();
    const QVariant filler = grid->property(kFillerRowProperty);
    if (filler.isValid()) {
        grid->setRowStretch(filler.toInt(), 0);
        a.next = filler.toInt();
    }
    // Qt counts one row even in an empty grid; without this the first line would land in row 1.
    if (grid->count() == 0)
        a.next = 0;
    return a;
}

// Closes the last line and decides where spare height goes. With lines in rows 0 to 4 and none
// that grows, empty row 5 gets the stretch and is remembered for openArea. Column 1 stretches so
// that captions keep their width and the controls take the rest.
void finishArea(Area& a)
{
    closeLine(a);
    if (!a.growsInHeight) {
        a.grid->setRowStretch(a.next, 1);
        a.grid->setProperty(kFillerRowProperty, a.next);
    }
    a.grid->setColumnStretch(1, 1);
}

// The constructor installs the grid on the container, which then owns it. A group box keeps a
// small margin inside its frame; a panel adds none.
QGridLayout* containerGrid(QWidget* container)
{
    auto* grid = new QGridLayout(container);
    if (qobject_cast<QGroupBox*>(container))
        grid->setContentsMargins(6, 4, 6, 4);
    else
        grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(3);
    return grid;
}

} // namespace

std::vector<QWidget*> buildControls(QWidget* page, const std::vector<ControlDecl>& decls, data::DataSource* source,
                                    QGridLayout* layout)
{
    // Reusing the page's own grid lets a second call append its lines below those of the first.
    if (!layout) {
        layout = qobject_cast<QGridLayout*>(page->layout());
        if (!layout)
            layout = new QGridLayout(page);
    }
    std::map<QString, Area> areas;  // by container name; the page's under the empty name
    areas.emplace(QString(), openArea(page, layout));
    std::vector<Placed> containers;
    std::vector<QWidget*> controls;
    controls.reserve(decls.size());

    for (const ControlDecl& d : decls) {
        // A container must be declared before the controls that name it. Where asserts are
        // compiled out, a control with an unknown group is placed on the page instead.
        Q_ASSERT_X(areas.count(d.group), "buildControls", qPrintable(d.name));
        const QString areaName = areas.count(d.group) ? d.group : QString();
        // The reference stays valid when a container adds its own area further down, since
        // inserting into a std::map does not move existing elements.
        Area& a = areas[areaName];
        QWidget* w = createControl(d, d.source ? d.source : source, a.widget);

        QLabel* captionLabel = nullptr;
        // A control that starts a line gets a label even when its caption is empty, which keeps it
        // in the second column, aligned with the others. On a shared line an empty caption makes
        // no label.
        if (!carriesOwnCaption(d.kind) && !(d.sameLine && d.caption.isEmpty())) {
            captionLabel = new QLabel(d.caption, a.widget);
            captionLabel->setObjectName(d.labelName);
            captionLabel->setBuddy(w);
            declaredOf(w)->captionLabel = captionLabel;
        }
        QLabel* caption = captionLabel;  // still to be placed
        // A control marked sameLine still opens a line when its area has none yet, such as the
        // first control of a container.
        if (!d.sameLine || !a.line) {
            closeLine(a);
            const int row = a.next++;
            a.line = new QHBoxLayout;
            a.line->setContentsMargins(0, 0, 0, 0);
            a.line->setSpacing(kLineSpacing);
            // A caption placed in the first column is cleared here so that it is not added a
            // second time inside the line.
            if (caption) {
                a.grid->addWidget(caption, row, 0);
                a.grid->addLayout(a.line, row, 1);
                caption = nullptr;
            } else {
                a.grid->addLayout(a.line, row, 0, 1, 2);
            }
        }
        // Reached by a control that shares a line: its caption goes inside the line, just before
        // it.
        if (caption)
            a.line->addWidget(caption);
        // `next` already points past the open line. After the first line it is 1, so the row is 0,
        // also for controls that join that line later.
        const int row = a.next - 1;
        a.line->addWidget(w, fillsLine(d) ? 1 : 0);
        a.lineFilled = a.lineFilled || fillsLine(d);

        if (d.kind == ControlKind::CodeField) {
            auto* button = new SpeedButton(a.widget, d.buttonName, QStringLiteral("..."));
            // Without a description column the description is a plain label that the page
            // fills itself.
            QLabel* description = nullptr;
            if (d.descriptionField.isEmpty()) {
                description = new QLabel(a.widget);
                description->setObjectName(d.descriptionName);
            } else {
                auto* text = new DBText(a.widget, d.descriptionName);
                text->setDataSource(d.source ? d.source : source);
                text->setDataField(d.descriptionField);
                description = text;
            }
            // Both kinds of description are held as a QLabel, so the frame and the minimum width
            // are set once.
            description->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            description->setMinimumWidth(kDescriptionMinimumWidth);
            a.line->addWidget(button);
            a.line->addWidget(description, 1);
            a.lineFilled = true;
        }
        if (!d.suffix.isEmpty())
            a.line->addWidget(new QLabel(d.suffix, a.widget));
        if (growsInHeight(d.kind)) {
            a.grid->setRowStretch(row, 1);
            a.growsInHeight = true;
        }
        // The area is opened at once, so that the very next declaration can already be laid out
        // inside the container.
        if (isContainer(d.kind)) {
            containers.push_back({d.name, areaName, row});
            areas.emplace(d.name, openArea(w, containerGrid(w)));
        }
        // An explicit hide() persists when the page is shown later, so the control stays out of
        // sight until code shows it.
        if (d.hidden) {
            w->hide();
            if (captionLabel)
                captionLabel->hide();
        }
        controls.push_back(w);
    }

    // Inner containers were declared after their parents: finishing in reverse order lets a
    // container that grows in height make its parent's row grow too.
    for (auto it = containers.rbegin(); it != containers.rend(); ++it) {
        Area& inner = areas[it->name];
        finishArea(inner);
        // The flag must reach the parent before the parent is finished, or finishArea would add a
        // filler row competing for the height. A Memo in a panel at row 2 of a group box stretches
        // that row 2, and then the box's own row on the page.
        if (inner.growsInHeight) {
            Area& outer = areas[it->parentArea];
            outer.grid->setRowStretch(it->row, 1);
            outer.growsInHeight = true;
        }
    }
    finishArea(areas[QString()]);
    return controls;
}

// The context is held weakly, so a gathered rule neither keeps it alive nor runs after it is gone.
struct FollowedRules::Rule {
    QPointer<QObject> context;
    std::function<void()> rule;
};

namespace {
// The innermost living gatherer of this thread, or null when rules are only bound.
thread_local FollowedRules* gatheringRules = nullptr;
}

// Gatherers nest: the previous one is saved and put back by the destructor, and meanwhile only the
// newest collects. They must therefore be destroyed in reverse order of creation, as scoped locals
// are.
FollowedRules::FollowedRules() : outer_(gatheringRules)
{
    gatheringRules = this;
}

FollowedRules::~FollowedRules()
{
    gatheringRules = outer_;
}

void FollowedRules::run() const
{
    for (const Rule& r : rules_)
        if (r.context)
            runGuarded(r.rule);
}

// Binding does not run the rule; it first runs at the next signal or through FollowedRules::run.
// Qt calls slots in connection order, so bind the controls to the source before calling this, or
// the rule sees their old values. `context` is the receiver, which ends the connections with it.
void followField(data::DataSource* source, const QString& field, QObject* context, std::function<void()> rule)
{
    if (gatheringRules)
        gatheringRules->rules_.push_back({context, rule});
    auto run = [rule] { runGuarded(rule); };
    QObject::connect(source, &data::DataSource::dataSetChanged, context, run);
    QObject::connect(source, &data::DataSource::recordChanged, context, run);
    QObject::connect(source, &data::DataSource::stateChanged, context, run);
    // A null field means that no single field is named, so the rule runs. Names are compared
    // without case: "Total" matches "TOTAL".
    QObject::connect(source, &data::DataSource::fieldChanged, context, [run, field](data::Field* changed) {
        if (!changed || changed->fieldName().compare(field, Qt::CaseInsensitive) == 0)
            run();
    });
}

namespace {
const char* const kColorProperty = "zebloControlColor";
}

// Takes the colours from the application palette, because the control's own may already have been
// changed by an earlier call. The colour is fixed at the time of the call, and the choice is
// stored as a property for controlColor to read.
void setControlColor(QWidget* control, ControlColor color)
{
    const QPalette app = QApplication::palette();
    QColor background;
    switch (color) {
    case ControlColor::Window: background = app.color(QPalette::Base); break;
    case ControlColor::ButtonFace: background = app.color(QPalette::Button); break;
    case ControlColor::Menu: background = app.color(QPalette::Window); break;
    }
    QPalette p = control->palette();
    // Each group is set, or a disabled control would keep its former background.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, background);
    control->setPalette(p);
    control->setProperty(kColorProperty, static_cast<int>(color));
}

// A control whose colour was never set reports Window.
ControlColor controlColor(const QWidget* control)
{
    const QVariant v = control->property(kColorProperty);
    return v.isValid() ? static_cast<ControlColor>(v.toInt()) : ControlColor::Window;
}

} // namespace widgets
