/*
 * Pairs begin with end; if begin throws, end does not run.
 */
#include "TCommandScope.h"

#include <utility>

TCommandScope::TCommandScope(std::function<void()> begin, std::function<void()> end)
    : end_(std::move(end))
{
    begin();
}

TCommandScope::~TCommandScope()
{
    end_();
}
