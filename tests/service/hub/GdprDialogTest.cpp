// The consent dialog through the hub: the game's time stands still while it is open and comes back
// to its previous scale after Accept; the consent then goes to the mediation through the hub's
// consent seam (here a small simulated consent source), "ze_gdpr_accept" is sent and the dialog
// goes away. A missing template ends the routine at once with nothing recorded. The dialog speaks
// the device language: under ja_JP.UTF-8 every text of it is Japanese, the product name filled in.
#include <gtest/gtest.h>

#include <algorithm>

#include "../hub/HubWorld.h"
#include "engine/content/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "service/hub/GdprDialog.h"

namespace {

using hubtest::HubWorld;
using hubtest::LogLines;
using Zelto::HyperCasual::GdprDialog;

// What a mediation SDK keeps: a consent flag, false until set.
struct ConsentSource {
    bool consent = false;
    int sets = 0;
};

class Consent : public ::testing::Test {
protected:
    void SetUp() override {
        w.engine->AddSystem<eng::Resources>(*w.engine);
        w.Start();
        w.hub->canvasTransform = w.engine->scene().CreateObject("Canvas");
        w.hub->setMediationConsent = [this](bool c) {
            source.consent = c;
            ++source.sets;
        };
        w.hub->mediationConsent = [this] { return source.consent; };
    }
    GdprDialog* Dialog() const {
        GdprDialog* found = nullptr;
        w.engine->scene().ForEachComponent([&](eng::Component& c) {
            if (auto* d = dynamic_cast<GdprDialog*>(&c)) found = d;
        });
        return found;
    }
    bool Run(float timeScale) {
        w.engine->time.timeScale = timeScale;
        w.hub->StartCoroutine([](Zelto::HyperCasual::SystemService* hub, bool* d) -> eng::Routine {
            eng::Routine show = hub->CoShowGdprDialog();
            co_yield std::move(show);
            *d = true;
        }(w.hub, &done));
        return true;
    }
    HubWorld w;
    ConsentSource source;
    bool done = false;
};

TEST_F(Consent, FreezesTheGameUntilAcceptedThenRecordsTheConsent) {
    LogLines log;
    Run(0.5f);
    w.Frames(30);
    GdprDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(w.engine->time.timeScale, 0.0f);
    EXPECT_EQ(w.engine->time.deltaTime(), 0.0f);
    EXPECT_TRUE(dialog->blackScreen->enabled());
    EXPECT_EQ(dialog->messageText->text.find("${APP_NAME}"), std::string::npos);
    EXPECT_NE(dialog->messageText->text.find("Spring Hand"), std::string::npos);
    EXPECT_FALSE(done);
    EXPECT_EQ(source.sets, 0);

    dialog->OnClickGdprAccept();
    w.Frames(3);
    EXPECT_TRUE(done);
    EXPECT_EQ(w.engine->time.timeScale, 0.5f);
    EXPECT_TRUE(source.consent);
    EXPECT_TRUE(log.Has(eng::LogType::Log, "Accept Gdpr: True"));
    EXPECT_EQ(Dialog(), nullptr) << "the dialog was not destroyed";
    w.Frames(10);
    EXPECT_EQ(w.EventCount("ze_gdpr_accept"), 1);
}

TEST_F(Consent, ATimeScaleOfZeroIsReportedAndComesBackAsOne) {
    LogLines log;
    Run(0.0f);
    w.Frames(2);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(log.Has(eng::LogType::Error, "Original TimeScale is 0. is that OK?"));
    Dialog()->OnClickGdprAccept();
    w.Frames(2);
    EXPECT_EQ(w.engine->time.timeScale, 1.0f);
}

TEST_F(Consent, SpeaksTheDeviceLanguage) {
    auto textsOf = [this] {
        std::vector<std::string> out;
        for (eng::Text* t : Dialog()->sceneObject()->GetComponentsInChildren<eng::Text>(true)) out.push_back(t->text);
        return out;
    };
    const std::string japanese =
        "Spring Handとパートナーは、\n"
        "あなたに合った広告の表示とゲームの改善のためにデータを使います。";
    for (const char* locale : {"ja_JP.UTF-8", "en_GB.UTF-8"}) {
        SCOPED_TRACE(locale);
        w.engine->GetSystem<eng::Platform>()->info().SetDeviceLanguage(eng::LanguageTagFromLocale(locale));
        done = false;
        Run(1.0f);
        w.Frames(2);
        ASSERT_NE(Dialog(), nullptr);
        const std::string message = Dialog()->messageText->text;
        const std::vector<std::string> texts = textsOf();
        auto shows = [&](const char* t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
        if (std::string(locale) == "ja_JP.UTF-8") {
            EXPECT_EQ(message.rfind(japanese, 0), 0u) << message;
            EXPECT_TRUE(shows("プライバシーについて") && shows("同意する") && shows("プライバシーポリシー"));
        } else {
            EXPECT_EQ(message.rfind("Spring Hand and its partners use your data", 0), 0u) << message;
            EXPECT_TRUE(shows("Your privacy") && shows("Accept") && shows("Privacy policy"));
        }
        Dialog()->OnClickGdprAccept();
        w.Frames(3);
        EXPECT_TRUE(done);
    }
}

// The name comes from the platform, so a game that renames itself is named everywhere it appears.
TEST_F(Consent, NamesTheProductThePlatformGives) {
    w.engine->GetSystem<eng::Platform>()->info().SetDeviceLanguage("en-GB");
    w.engine->GetSystem<eng::Platform>()->info().productName = "Coil & Spring";
    Run(1.0f);
    w.Frames(2);
    ASSERT_NE(Dialog(), nullptr);
    const std::string message = Dialog()->messageText->text;
    EXPECT_EQ(message.rfind("Coil & Spring and its partners use your data", 0), 0u) << message;
    EXPECT_EQ(message.find("Spring Hand"), std::string::npos) << message;
    Dialog()->OnClickGdprAccept();
    w.Frames(3);
    EXPECT_TRUE(done);
}

TEST(ConsentWithoutTemplate, EndsAtOnceWithNothingRecorded) {
    HubWorld w;
    w.engine->AddSystem<eng::Resources>(*w.engine, w.dir);  // an empty content root
    w.Start();
    int sets = 0;
    w.hub->setMediationConsent = [&](bool) { ++sets; };
    bool done = false;
    w.hub->StartCoroutine([](Zelto::HyperCasual::SystemService* hub, bool* d) -> eng::Routine {
        eng::Routine show = hub->CoShowGdprDialog();
        co_yield std::move(show);
        *d = true;
    }(w.hub, &done));
    w.Frames(10);
    EXPECT_TRUE(done);
    EXPECT_EQ(sets, 0);
    EXPECT_EQ(w.EventCount("ze_gdpr_accept"), 0);
    EXPECT_EQ(w.engine->time.timeScale, 1.0f);
}

}  // namespace
