/*
 * Keeps the one connected hook set in an atomic pointer; Set replaces it, and Get returns it or
 * null.
 */
#include "WIDGETCTRL/PANEL/clsViewHooks.h"

#include <atomic>

static std::atomic<const ViewHooks_cls*> gsViewHooks{nullptr};

const ViewHooks_cls* ViewHooks_cls::Get()
{
    return gsViewHooks.load();
}

void ViewHooks_cls::Set(const ViewHooks_cls* hooks)
{
    gsViewHooks.store(hooks);
}
