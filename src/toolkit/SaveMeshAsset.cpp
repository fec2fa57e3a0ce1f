/*
 * Registers the component and binds its path field for content loading.
 */
#include "toolkit/SaveMeshAsset.h"

#include "engine/content/ComponentRegistry.h"

ENG_COMPONENT(SaveMeshAsset, "SaveMeshAsset") { r.Field("_path", &SaveMeshAsset::_path); }
