#include "widgets/ControlFactory.h"

#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/Edits.h"

#include <QGridLayout>
#include <QLabel>

namespace widgets {

QWidget* createControl(const ControlDecl& d, data::DataSource* source, QWidget* parent)
{
    QWidget* w = nullptr;
    switch (d.kind) {
    case ControlKind::Edit: {
        auto* e = new DBEdit(parent, d.name);
        if (!d.editMask.isEmpty())
            e->setEditMask(d.editMask);
        e->setReadOnly(d.readOnly);
        e->setDataSource(source);
        e->setDataField(d.field);
        w = e;
        break;
    }
    case ControlKind::CheckBox: {
        auto* c = new DBCheckBox(parent, d.name, d.caption);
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
    }
    if (!d.hint.isEmpty() && d.kind != ControlKind::SpeedButton)
        w->setToolTip(d.hint);
    if (d.width > 0)
        w->setFixedWidth(d.width);
    return w;
}

namespace {

bool carriesOwnCaption(ControlKind kind)
{
    return kind == ControlKind::CheckBox || kind == ControlKind::RadioGroup || kind == ControlKind::Label ||
           kind == ControlKind::SpeedButton;
}

} // namespace

std::vector<QWidget*> buildControls(QWidget* page, const std::vector<ControlDecl>& decls, data::DataSource* source,
                                    QGridLayout* layout)
{
    if (!layout) {
        layout = qobject_cast<QGridLayout*>(page->layout());
        if (!layout)
            layout = new QGridLayout(page);
    }
    std::vector<QWidget*> controls;
    controls.reserve(decls.size());
    int line = layout->rowCount();
    for (const ControlDecl& d : decls) {
        QWidget* w = createControl(d, source, page);
        if (carriesOwnCaption(d.kind)) {
            layout->addWidget(w, line, 0, 1, 2);
        } else {
            auto* label = new QLabel(d.caption, page);
            label->setObjectName(d.labelName);
            label->setBuddy(w);
            layout->addWidget(label, line, 0);
            layout->addWidget(w, line, 1);
        }
        ++line;
        controls.push_back(w);
    }
    return controls;
}

} // namespace widgets
