#include "plugins/ReviewPromptService.h"

#include "plugins/AbsentService.h"

namespace tolvane {
namespace {

class AbsentReviewPrompt final : public ReviewPromptService {
public:
    void setTitle(const std::string&) override {}
    void setMessage(const std::string&) override {}
    void init() override { reportAbsentService("review prompt"); }
    void setListener(ReviewPromptListener*) override {}
    void show(bool) override { reportAbsentService("review prompt"); }
};

// Not owned: whoever installed the service must install null before destroying it.
ReviewPromptService* installed = nullptr;

}  // namespace

ReviewPromptService& reviewPromptService() {
    static AbsentReviewPrompt absent;
    return installed ? *installed : absent;
}

void installReviewPromptService(ReviewPromptService* service) { installed = service; }

}  // namespace tolvane
