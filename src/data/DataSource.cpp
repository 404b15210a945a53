/*
 * Passes what happens in a dataset on to bound controls as handler calls and Qt signals; for
 * UpdateRecord it also carries a control's error back to the caller.
 */
#include "data/DataSource.h"

#include <utility>

namespace data {

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::DataSource(DataSet* dataSet, QObject* parent) : QObject(parent)
{
    setDataSet(dataSet);
}

DataSource::~DataSource()
{
    if (dataSet_)
        dataSet_->detach(this);
}

void DataSource::setDataSet(DataSet* dataSet)
{
    if (dataSet_ == dataSet)
        return;
    // The old dataset lets go of this object before the pointer changes, so the source is
    // registered with one dataset at a time. The signal below also goes out when the new dataset
    // is null.
    if (dataSet_)
        dataSet_->detach(this);
    dataSet_ = dataSet;
    if (dataSet_)
        dataSet_->attach(this);
    emit dataSetChanged();
}

void DataSource::dispatch(DataEvent event, Field* field)
{
    switch (event) {
    case DataEvent::DataSetChanged:
        if (onDataChange)
            onDataChange(*this, nullptr);
        emit dataSetChanged();
        break;
    case DataEvent::RecordChanged:
        if (onDataChange)
            onDataChange(*this, nullptr);
        emit recordChanged();
        break;
    case DataEvent::FieldChanged:
        if (onDataChange)
            onDataChange(*this, field);
        emit fieldChanged(field);
        break;
    case DataEvent::StateChanged:
        if (onStateChange)
            onStateChange(*this);
        emit stateChanged();
        break;
    case DataEvent::UpdateRecord: {
        updateError_ = nullptr;
        emit updateRecord();
        // Emptying the member before rethrowing keeps the error from staying behind after this
        // dispatch.
        if (auto error = std::exchange(updateError_, nullptr))
            std::rethrow_exception(error);
        break;
    }
    }
}

} // namespace data
