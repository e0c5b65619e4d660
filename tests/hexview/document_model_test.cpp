// The document against a plain model: random runs of edits, undos and redos as deep as they
// go, saves and reloads, on documents whose store is tuned tiny, checked after every step
// (DocumentModelRun.h). QUILLON_MODEL_SEED replays one run.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "hexview/DocumentModelRun.h"

namespace {

uint32_t BaseSeed() {
  const char* s = std::getenv("QUILLON_MODEL_SEED");
  return s != nullptr ? static_cast<uint32_t>(std::strtoul(s, nullptr, 0)) : 20270103u;
}

class DocumentModel : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/quillon-model-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    FDir = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(FDir, ec);
  }
  std::string FDir;
};

}  // namespace

TEST_F(DocumentModel, RandomRunsMatchThePlainModelAfterEveryStep) {
  const bool replay = std::getenv("QUILLON_MODEL_SEED") != nullptr;
  const uint32_t base = BaseSeed();
  for (uint32_t i = 0; i < (replay ? 1u : 1500u); ++i) {
    std::mt19937 rng(base + i);
    hexview_model::TModelRun run(
        [&](int Lo, int Hi) { return std::uniform_int_distribution<int>(Lo, Hi)(rng); }, FDir);
    const std::string failure = run.Run(60);
    ASSERT_EQ(failure, "") << "seed " << base + i;
  }
}
