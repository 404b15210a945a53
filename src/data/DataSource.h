#pragma once

#include "data/DataSet.h"

#include <QObject>
#include <exception>
#include <functional>

namespace data {

// Links bound controls to a dataset: tells them when the rows, the current record, a field
// or the state change, and asks them to write pending edits before a record is posted.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    explicit DataSource(DataSet* dataSet, QObject* parent = nullptr);
    ~DataSource() override;

    DataSet* dataSet() const { return dataSet_; }
    void setDataSet(DataSet* dataSet);
    DataSetState state() const { return dataSet_ ? dataSet_->state() : DataSetState::Inactive; }

    // Screen handlers, called before the signals.
    std::function<void(DataSource&, Field*)> onDataChange;  // field null: whole record
    std::function<void(DataSource&)> onStateChange;

    // Called by DataSet.
    void dispatch(DataEvent event, Field* field);
    void dataSetDestroyed() { dataSet_ = nullptr; }

    // A bound control that cannot write its pending text while handling updateRecord (text
    // that does not convert) reports the error here instead of throwing through the signal;
    // the post that asked for the text then fails with that error.
    void refuseUpdate(std::exception_ptr error)
    {
        if (!updateError_)
            updateError_ = std::move(error);
    }

signals:
    void dataSetChanged();
    void recordChanged();
    void fieldChanged(data::Field* field);
    void stateChanged();
    // Bound controls write their pending text into their field now.
    void updateRecord();

private:
    DataSet* dataSet_ = nullptr;
    std::exception_ptr updateError_;
};

} // namespace data
