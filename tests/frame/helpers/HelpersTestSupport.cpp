/*
 * Registers Mark as "HelpersTestMark" and exposes its value to templates.
 */
#include "HelpersTestSupport.h"

#include "engine/content/ComponentRegistry.h"

ENG_COMPONENT(helpers_test::Mark, "HelpersTestMark") { r.Field("value", &helpers_test::Mark::value); }
