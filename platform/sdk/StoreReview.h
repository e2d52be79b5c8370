#pragma once
#include <memory>

#include "platform/core/Engine.h"
#include "platform/sdk/ReviewResult.h"
#include "platform/sdk/SdkTask.h"

namespace engine {

class SdkRuntime;

// Stand-in for the store's in-app review service. Both steps complete on the main thread after
// review.latency; the request's error comes from the settings. Each step is logged.
class StoreReview : public EngineService {
public:
    StoreReview();
    ~StoreReview() override;
    static StoreReview& Get();

    SdkTask<ReviewResult> RequestReviewFlow();
    // NoError once the (simulated) dialog has been shown; InvalidRequest without a handle.
    SdkTask<ReviewErrorCode> LaunchReviewFlow(std::shared_ptr<const ReviewInfo> info);

    int Requests() const { return _requests; }
    int Launches() const { return _launches; }

private:
    SdkRuntime* _runtime;
    int _requests = 0;
    int _launches = 0;
    int64_t _nextInfoId = 1;
};

}  // namespace engine
