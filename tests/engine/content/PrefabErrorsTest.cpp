/*
 * Feeds faulty prefab JSON to the loader and checks both the log and what survives. Text goes in
 * through Prefab::Parse or a Load from the test content folder, while a LogCapture made just
 * before collects the messages; the assertions then read the error lines and walk the resulting
 * prototype tree. Two outcomes are told apart: a bad component, field, reference or child is left
 * out and the rest of the template loads, whereas text that cannot be read, or whose root is no
 * object, gives a null prefab.
 */
#include <functional>

#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "engine/content/Prefab.h"
#include "engine/core/Transform.h"

using namespace content_test;
using eng::Prefab;
using eng::SceneObject;

class PrefabErrorsTest : public ContentFixture {};

namespace {
struct BadCase {
    const char* what;
    const char* json;
    std::vector<std::string> mentions;  // all in one error line, besides the file name
    // Gets the prototype root, not an instantiated clone, and checks the healthy parts next to the
    // bad one. It may be null, as in the misspelt key case, where the error line is the whole
    // expectation.
    std::function<void(const SceneObject&)> stillLoaded;
};

// An empty path stands for the root itself; otherwise the path goes to Find. The object and its
// ProbeBody must both exist, because neither pointer is checked before use.
const ProbeBody& Body(const SceneObject& root, const char* path = "") {
    const SceneObject* o = *path ? root.Find(path) : &root;
    return *o->GetComponent<ProbeBody>();
}
}  // namespace

// Each case holds exactly one defect, since the loop demands exactly one error line. A second
// mistake in a case's JSON would fail that count.
TEST_F(PrefabErrorsTest, EachBadPartIsNamedAndSkipped) {
    const BadCase cases[] = {
        {"unknown component", R"({"name":"R","components":[{"type":"NoSuchThing"},{"type":"ContentProbeLink","fields":{"id":4}}]})",
         {"object \"R\"", "unknown component type \"NoSuchThing\""},
         [](const SceneObject& r) { EXPECT_EQ(r.GetComponent<ProbeLink>()->id, 4); }},
        {"unknown field", R"({"name":"R","components":[{"type":"ContentProbeBody","fields":{"hitz":1,"hits":2}}]})",
         {"object \"R\"", "field \"ContentProbeBody.hitz\"", "unknown field"},
         [](const SceneObject& r) { EXPECT_EQ(Body(r).hits, 2); }},
        {"wrong type", R"({"name":"R","components":[{"type":"ContentProbeBody","fields":{"hits":"many","mass":2.5}}]})",
         {"field \"ContentProbeBody.hits\"", "whole number", "\"many\""},
         [](const SceneObject& r) {
             // The refused text leaves hits at 0, and mass, which follows it in the same fields
             // object, is still read.
             EXPECT_EQ(Body(r).hits, 0);
             EXPECT_FLOAT_EQ(Body(r).mass, 2.5f);
         }},
        {"unresolvable reference",
         R"({"name":"R","children":[{"name":"C","components":[{"type":"ContentProbeBody","fields":{"link":"Nowhere","hits":1}}]}]})",
         {"object \"R/C\"", "field \"ContentProbeBody.link\"", "\"Nowhere\""},
         [](const SceneObject& r) {
             EXPECT_FALSE(Body(r, "C").link);
             EXPECT_EQ(Body(r, "C").hits, 1);
         }},
        {"reference to an object without the component",
         R"({"name":"R","components":[{"type":"ContentProbeBody","fields":{"link":""}}]})",
         {"field \"ContentProbeBody.link\"", "has no ContentProbeLink"},
         [](const SceneObject& r) { EXPECT_FALSE(Body(r).link); }},
        {"resource path leaving content",
         R"({"name":"R","components":[{"type":"ContentProbeBody","fields":{"sprite":"../../etc/passwd"}}]})",
         {"field \"ContentProbeBody.sprite\"", "\"../../etc/passwd\"", ".."},
         [](const SceneObject& r) { EXPECT_TRUE(Body(r).sprite.empty()); }},
        {"unknown enum name", R"({"name":"R","components":[{"type":"ContentProbeBody","fields":{"mode":"Fly"}}]})",
         {"field \"ContentProbeBody.mode\"", "\"Fly\" is not one of: Idle, Run, Jump"},
         [](const SceneObject& r) { EXPECT_EQ(Body(r).mode, ProbeMode::Idle); }},
        {"bad list element", R"({"name":"R","components":[{"type":"ContentProbeBody","fields":{"weights":[1,"x",3]}}]})",
         {"field \"ContentProbeBody.weights\"", "element 1"},
         [](const SceneObject& r) { EXPECT_EQ(Body(r).weights, (std::vector<float>{1, 0, 3})); }},
        {"bad transform value", R"({"name":"R","position":"up","scale":[2,2]})", {"object \"R\"", "field \"position\""},
         [](const SceneObject& r) { EXPECT_EQ(r.transform()->localScale(), (eng::Vector3{2, 2, 1})); }},
        {"misspelt key", R"({"name":"R","chidren":[]})", {"field \"chidren\"", "unknown key"}, nullptr},
        {"child that is not an object", R"({"name":"R","children":[3,{"name":"Ok"}]})", {"children[0]"},
         [](const SceneObject& r) { EXPECT_TRUE(r.Find("Ok")); }},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so the count below covers this case's parse and not the errors
        // of earlier ones.
        LogCapture log;
        auto prefab = Prefab::Parse(c.json, "Bad/Inline.json", &resources);
        ASSERT_TRUE(prefab) << "only part of the template is bad";
        auto errors = log.Errors();
        // ASSERT rather than EXPECT, because errors[0] is read next and an empty list would have
        // no such element.
        ASSERT_EQ(errors.size(), 1u) << log.AllErrors();
        EXPECT_NE(errors[0].find("Bad/Inline.json"), std::string::npos) << errors[0];
        for (auto& m : c.mentions) EXPECT_NE(errors[0].find(m), std::string::npos) << "missing [" << m << "] in " << errors[0];
        if (c.stillLoaded) c.stillLoaded(prefab->root());
    }
}

TEST_F(PrefabErrorsTest, ASyntaxErrorFailsTheTemplateWithLineAndColumn) {
    LogCapture log;
    EXPECT_FALSE(resources.Load<Prefab>("Bad/Syntax"));
    ASSERT_EQ(log.Errors().size(), 1u) << log.AllErrors();
    EXPECT_NE(log.Errors()[0].find("Bad/Syntax.json"), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find("line 3, column"), std::string::npos) << log.Errors()[0];
}

// Text that nlohmann refuses for other reasons than syntax still fails with a line and a
// column, and nesting too deep for the tree reader is refused before it is read.
TEST_F(PrefabErrorsTest, HostileTextFailsTheTemplateWithOneLine) {
    // Builds well-formed JSON whose depth alone is the problem: 19000 levels of an object and an
    // array each give 38000 open containers around the innermost {}.
    std::string deep;
    for (int i = 0; i < 19000; ++i) deep += R"({"name":"N","children":[)";
    deep += "{}";
    for (int i = 0; i < 19000; ++i) deep += "]}";
    struct Case {
        std::string text;
        const char* mentions;
    };
    const Case cases[] = {
        {"{\n  \"name\": \"R\",\n  \"layer\": 1e999\n}", "line 3, column"},
        {"{\"name\": \"R\", \"transform\": {\"position\": [-1e400, 0]}}", "line 1, column"},
        {deep, "nested deeper than"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(Prefab::Parse(c.text, "Bad/Hostile.json", &resources));
        ASSERT_EQ(log.Errors().size(), 1u) << log.AllErrors();
        EXPECT_NE(log.Errors()[0].find("Bad/Hostile.json"), std::string::npos) << log.Errors()[0];
        EXPECT_NE(log.Errors()[0].find(c.mentions), std::string::npos) << log.Errors()[0];
    }
}

// The text is well-formed JSON, so the refusal comes from the root being an array and not from the
// syntax.
TEST_F(PrefabErrorsTest, ARootThatIsNotAnObjectFailsTheTemplate) {
    LogCapture log;
    EXPECT_FALSE(Prefab::Parse("[1, 2]", "Bad/Array.json", &resources));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Bad/Array.json"), std::string::npos);
}

// The error has to name both the path that was not found and the object that asked for it, while
// the sibling Kept still loads.
TEST_F(PrefabErrorsTest, AMissingNestedTemplateLeavesOutOnlyThatChild) {
    LogCapture log;
    auto holder = resources.Load<Prefab>("Bad/MissingNested");
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->root().Find("Kept"));
    EXPECT_EQ(holder->root().childCount(), 1u);
    ASSERT_EQ(log.Errors().size(), 1u) << log.AllErrors();
    EXPECT_NE(log.Errors()[0].find("Prefabs/DoesNotExist"), std::string::npos);
    EXPECT_NE(log.Errors()[0].find("object \"Holder\""), std::string::npos);
}

// The root loads without the child that would repeat it; the number of error lines is left open
// here.
TEST_F(PrefabErrorsTest, ATemplateNestedInItselfIsRefusedNotRecursedForever) {
    LogCapture log;
    auto cycle = resources.Load<Prefab>("Bad/Cycle");
    ASSERT_TRUE(cycle);
    EXPECT_EQ(cycle->root().childCount(), 0u);
    EXPECT_NE(log.AllErrors().find("contains itself"), std::string::npos) << log.AllErrors();
}

// With a null Resources there is nothing to look the nested path up in, so the child is dropped
// with one error and the root still parses.
TEST_F(PrefabErrorsTest, NestedInstancesNeedResources) {
    LogCapture log;
    auto p = Prefab::Parse(R"({"name":"R","children":[{"prefab":"Prefabs/Wall"}]})", "Inline.json", nullptr);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->root().childCount(), 0u);
    EXPECT_EQ(log.Errors().size(), 1u);
}
