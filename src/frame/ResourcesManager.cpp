/*
 * Registers the template path as a named field of the component.
 */
#include "frame/ResourcesManager.h"

ENG_COMPONENT(ResourcesManager, "ResourcesManager") {
    r.Field("waterBoiling", &ResourcesManager::waterBoiling);
}
