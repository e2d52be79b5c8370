/*
 * Requests a review flow from the store and launches the dialog with the returned info once that
 * succeeds. A fault or an error code runs the caller's callback and logs the error's name instead.
 */
#include "framework/util/ReviewInAppController.h"

#include "platform/core/Log.h"

void ReviewInAppController::ShowReview(std::function<void()> actionErorr) {
    _reviewManager = &engine::StoreReview::Get();
    playReviewInfoAsyncOperation = _reviewManager->RequestReviewFlow();
    // The answer comes on the main thread; the controller may be gone by then.
    engine::Ref<ReviewInAppController> self(this);
    playReviewInfoAsyncOperation.ContinueWith(
        [self, actionErorr](const engine::SdkTask<engine::ReviewResult>& task) {
            engine::ReviewResult r = task.Result();
            if (!task.IsFaulted() && r.error == engine::ReviewErrorCode::NoError) {
                // When the controller is gone, a successful answer ends here without a dialog and
                // without the callback.
                if (self) self->_reviewManager->LaunchReviewFlow(r.info);
                return;
            }
            // Calling an empty std::function would throw.
            if (actionErorr) actionErorr();
            engine::Debug::Log(std::string("Erro Review Inapp ") +
                               engine::ReviewErrorCodeName(r.error));
        });
}
