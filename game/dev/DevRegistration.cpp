/*
 * Adds DemoView to the component registry under the name "DemoView".
 */
#include "game/dev/DevRegistration.h"

#include "game/dev/DemoView.h"
#include "game/ui/views/ViewRegistration.h"

void RegisterDevComponents(engine::ComponentRegistry& r) { AddView<DemoView>(r, "DemoView"); }
