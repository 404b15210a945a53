#include "widgets/Controls.h"

#include "data/DataSource.h"
#include "data/Field.h"
#include "widgets/HandlerGuard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace widgets {

namespace {
int suppressed = 0;
}

ExitHandlersSuppressed::ExitHandlersSuppressed()
{
    ++suppressed;
}

ExitHandlersSuppressed::~ExitHandlersSuppressed()
{
    --suppressed;
}

bool ExitHandlersSuppressed::active()
{
    return suppressed > 0;
}

ControlEvents* controlEventsOf(QWidget* widget, QWidget* window)
{
    for (QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        if (auto* events = dynamic_cast<ControlEvents*>(w))
            return events;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

namespace {

// Focus that moves between windows or into a popup is not the user leaving the control.
bool isWindowSwitch(const QFocusEvent* event)
{
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

} // namespace

void ControlEvents::handleFocusIn(QFocusEvent* event)
{
    if (isWindowSwitch(event) || ExitHandlersSuppressed::active() || !OnEnter)
        return;
    QWidget* self = widget();
    runGuarded([&] { OnEnter(self); });
}

void ControlEvents::handleFocusOut(QFocusEvent* event)
{
    if (isWindowSwitch(event) || ExitHandlersSuppressed::active())
        return;
    QWidget* self = widget();
    // Focus moving inside the control (a grid's cell editor, the button of a button edit)
    // does not leave it.
    QWidget* next = QApplication::focusWidget();
    if (next && next != self && self->isAncestorOf(next))
        return;
    const bool ok = runGuarded([&] {
        commitPending();
        if (OnExit)
            OnExit(self);
    });
    if (!ok) {
        QPointer<QWidget> back(self);
        QMetaObject::invokeMethod(
            self,
            [back] {
                if (back && back->isVisible() && back->isEnabled())
                    back->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
    }
}

FieldLink::FieldLink(QObject* owner) : QObject(owner) {}

void FieldLink::setDataSource(data::DataSource* source)
{
    if (source_ == source)
        return;
    for (auto& c : connections_)
        QObject::disconnect(c);
    source_ = source;
    if (source) {
        const auto reload = [this] {
            if (onDataChange)
                onDataChange();
        };
        connections_[0] = connect(source, &data::DataSource::dataSetChanged, this, reload);
        connections_[1] = connect(source, &data::DataSource::recordChanged, this, reload);
        connections_[2] = connect(source, &data::DataSource::stateChanged, this, reload);
        connections_[3] = connect(source, &data::DataSource::fieldChanged, this, [this](data::Field* f) {
            if (!f || f->fieldName().compare(fieldName_, Qt::CaseInsensitive) == 0)
                if (onDataChange)
                    onDataChange();
        });
        connections_[4] = connect(source, &data::DataSource::updateRecord, this, [this] {
            if (!onUpdateRecord)
                return;
            try {
                onUpdateRecord();
            } catch (...) {
                if (source_)
                    source_->refuseUpdate(std::current_exception());
            }
        });
    }
    if (onDataChange)
        onDataChange();
}

void FieldLink::setFieldName(const QString& name)
{
    fieldName_ = name;
    if (onDataChange)
        onDataChange();
}

data::DataSet* FieldLink::dataSet() const
{
    return source_ ? source_->dataSet() : nullptr;
}

data::Field* FieldLink::field() const
{
    data::DataSet* ds = dataSet();
    if (!ds || !ds->active() || fieldName_.isEmpty())
        return nullptr;
    return ds->findField(fieldName_);
}

bool FieldLink::canModify() const
{
    data::Field* f = field();
    return f && !f->readOnly();
}

void FieldLink::edit() const
{
    data::DataSet* ds = dataSet();
    if (ds && ds->active() && !ds->editing())
        ds->edit();
}

} // namespace widgets
