#include "tools/saver-host/SaverSession.h"

namespace kit {

SaverSession::SaverSession(SaverViewPointer view, PassOutput& output)
    : view_(std::move(view)), output_(output) {
    output_.resize(view_->bounds().size);
}

SaverSession::~SaverSession() {
    end();
}

FrameSchedule SaverSession::begin(Nanoseconds now) {
    output_.runPass(*view_, now, view_->bounds());
    view_->startAnimation();
    started_ = true;
    return FrameSchedule(view_->animationTimeInterval());
}

void SaverSession::frame(Nanoseconds now) {
    view_->animateOneFrame();
    ++frames_;
    displayIfNeeded(now);
}

void SaverSession::displayIfNeeded(Nanoseconds now) {
    if (view_->needsDisplay()) output_.runPass(*view_, now, view_->bounds());
}

void SaverSession::resize(NSSize size, Nanoseconds now) {
    view_->setFrameSize(size);
    output_.resize(size);
    output_.runPass(*view_, now, view_->bounds());
}

void SaverSession::end() {
    if (!view_) return;
    if (started_) view_->stopAnimation();
    started_ = false;
    view_.reset();
}

}  // namespace kit
