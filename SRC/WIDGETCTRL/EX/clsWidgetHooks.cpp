/*
 * A process-wide atomic pointer to the connected hook set; storing null disconnects every hook.
 */
#include "WIDGETCTRL/EX/clsWidgetHooks.h"

#include <atomic>

static std::atomic<const WidgetHooks_cls*> gsWidgetHooks{nullptr};

const WidgetHooks_cls* WidgetHooks_cls::Get()
{
    return gsWidgetHooks.load();
}

void WidgetHooks_cls::Set(const WidgetHooks_cls* hooks)
{
    gsWidgetHooks.store(hooks);
}
