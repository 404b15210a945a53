#pragma once

namespace data {
class DataSet;
}

// Whether the current record of the dataset holds changes: a large object written (in any
// state), in edit state a field whose new and old values differ as text, in insert state a
// field that is not null. False for a missing or closed dataset or one without a record.
bool RegistroAlterado(data::DataSet* DataSet);
