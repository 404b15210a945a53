#pragma once

// For GoogleTest programs: surprises of the test doubles fail the running test.
#include "widgets/testing/TestDoubles.h"

#include <gtest/gtest.h>

namespace widgets::testing {

inline void reportFailuresToGTest()
{
    failureReporter() = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
}

} // namespace widgets::testing
