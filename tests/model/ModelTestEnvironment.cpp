// Fixed settings and formats for the model tests: article numbers in the default form (ten digits, mask
// "0000000000") and a space as thousands separator, whatever the machine's settings file and locale say.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/u_FormatSettings.h"
#include "foundation/u_Settings.h"

namespace tulma {
namespace {

class ModelTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ResetSettings(std::make_unique<TTULMASettings>(std::filesystem::path(TULMA_BINARY_DIR) /
                                                       "tests-model-no-settings.xml"));
        TFormatSettings formats = ProgramFormatSettings();
        formats.ThousandSeparator = std::string(1, ' ');
        SetFormatSettings(formats);
    }
    void TearDown() override { ResetSettings(nullptr); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new ModelTestEnvironment);

}  // namespace
}  // namespace tulma
