#pragma once

#include "content/content_checker.h"

namespace tumo {

// A check of the event table for the content tool: every event that a
// tutorial step waits for or registers must be a row, or that step would
// wait for ever. Tables with no tutorial event at all are not checked.
ContentChecker::TablesCheck TutorialEventsCheck();

}  // namespace tumo
