/*
 * Runs a handler and turns its failure into a false result, keeping an abort silent and showing
 * other standard exceptions.
 */
#include "widgets/HandlerGuard.h"

#include "data/Errors.h"
#include "widgets/Messages.h"

namespace widgets {

bool runGuarded(const std::function<void()>& handler)
{
    if (!handler)
        return true;
    try {
        handler();
        return true;
    } catch (const data::EAbort&) {
        return false;
    } catch (const std::exception& error) {
        ShowException(error);
        return false;
    }
}

} // namespace widgets
