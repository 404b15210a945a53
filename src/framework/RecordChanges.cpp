/*
 * Scans the fields of a dataset's current record and stops at the first sign of change; outside
 * edit and insert state, blobs alone can give one.
 */
#include "framework/RecordChanges.h"

#include "data/DataSet.h"
#include "data/Field.h"

bool RegistroAlterado(data::DataSet* DataSet)
{
    if (!DataSet || !DataSet->active())
        return false;
    if (!DataSet->editing() && DataSet->recNo() < 0)
        return false;  // no current record
    const data::DataSetState state = DataSet->state();
    for (int i = 0; i < DataSet->fieldCount(); ++i) {
        const data::Field& field = DataSet->field(i);
        if (field.isBlob()) {
            if (field.blobModified())
                return true;
            // A blob goes no further: its contents are not compared as text.
            continue;
        }
        if (state == data::DataSetState::Edit && field.value().toText() != field.oldValue().toText())
            return true;
        if (state == data::DataSetState::Insert && !field.isNull())
            return true;
    }
    return false;
}
