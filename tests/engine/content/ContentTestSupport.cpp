/*
 * Registers the two probe components under fixed names and lists their fields, so that code
 * working through the registry can reach them.
 */
#include "ContentTestSupport.h"

using content_test::ProbeBody;
using content_test::ProbeLink;

ENG_COMPONENT(ProbeLink, "ContentProbeLink") { r.Field("id", &ProbeLink::id); }

// Only the fields listed here are known to the registry. awakeCount and linkAtAwake are left out
// because Awake fills them in for each object. The enum names must keep the numbers of ProbeMode.
ENG_COMPONENT(ProbeBody, "ContentProbeBody") {
    r.Field("flag", &ProbeBody::flag)
        .Field("hits", &ProbeBody::hits)
        .Field("mass", &ProbeBody::mass)
        .Field("precise", &ProbeBody::precise)
        .Field("label", &ProbeBody::label)
        .Field("sprite", &ProbeBody::sprite)
        .Field("size", &ProbeBody::size)
        .Field("offset", &ProbeBody::offset)
        .Field("spin", &ProbeBody::spin)
        .Field("tint", &ProbeBody::tint)
        .EnumField("mode", &ProbeBody::mode, {{"Idle", 0}, {"Run", 1}, {"Jump", 2}})
        .Field("target", &ProbeBody::target)
        .Field("link", &ProbeBody::link)
        .Field("friends", &ProbeBody::friends)
        .Field("weights", &ProbeBody::weights);
}
