/*
 * Runs background work through the model and checks how it is reported, cancelled, retried and
 * turned into a message when it fails. A gate holds the work in the middle of its step, so a test
 * can look at the progress or ask for a cancel at a known point, then open the gate and settle.
 * Counters show whether the completion or the retry was called.
 */
#include "foundation/launcher_error.h"
#include "tests/model/model_fixture.h"

namespace zvr::launcher {
namespace {

using testing::HasSubstr;

class Jobs : public ModelTest {
protected:
    Jobs() { start(); }

    /// A work of one step, which waits at the gate.
    void begin_step(Cancellable cancellable) {
        const auto body = [this, cancellable](ProgressSink& sink) {
            sink.step("Copying", 10, cancellable);
            sink.advance(4);
            // Four units are reported before the gate, so the progress seen by a waiting test is
            // fixed.
            gate.wait_here();
            // Gives a cancel requested at the gate a call to the sink in which to take effect.
            sink.advance(10);
        };
        model->begin(Work::check, body, [this] { ++completions; }, [this] { ++retries; });
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(gate.reached());
    }

    int completions = 0;
    int retries = 0;
};

TEST_F(Jobs, ACancelledWorkOffersItsOwnRetryOnce) {
    begin_step(Cancellable::yes);
    EXPECT_EQ(model->progress().text, "Copying");
    EXPECT_EQ(model->progress().done, 4U);

    model->set_message(MessageSeverity::info, "Meanwhile.");
    // While one work runs, another is turned away without changing the running work or the
    // message.
    model->repair();
    EXPECT_EQ(model->work, Work::check);
    EXPECT_EQ(model->message, info("Meanwhile."));

    model->cancel();
    EXPECT_TRUE(model->cancel_requested());
    gate.open();
    settle();
    EXPECT_EQ(model->message, info("Cancelled. Everything is as it was before.", MessageAction::try_again));
    EXPECT_EQ(model->progress().text, "");

    model->run_retry();
    // The first call uses the retry up, so the second does nothing.
    model->run_retry();
    EXPECT_EQ(model->message, std::nullopt);
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(completions, 0);
}

TEST_F(Jobs, AWorkPastItsLastSafePointCompletes) {
    begin_step(Cancellable::no);
    // The step was announced as not cancellable, so the request is ignored and the work completes
    // without a message.
    model->cancel();
    gate.open();
    settle();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(model->message, std::nullopt);
}

TEST_F(Jobs, EachFailureBecomesItsMessage) {
    const auto refusal = [](ErrorKind kind) {
        // "No." is the text for the player and "why" goes to the log only.
        return std::make_exception_ptr(LauncherError(kind, "No.", "why"));
    };
    const auto file_error = [](int value) {
        // The numbers are error codes of the operating system, from which the message is chosen:
        // 112 gives the text about a full disk, 19 the one about denied access, and 2 the general
        // one.
        return std::make_exception_ptr(platform::FileError("why", "a", {value, std::system_category()}));
    };
    const std::pair<std::exception_ptr, Model::Message> cases[] = {
        {refusal(ErrorKind::source_missing), error("No.", MessageAction::choose_originals)},
        {refusal(ErrorKind::source_unsuitable), error("No.", MessageAction::choose_originals)},
        {refusal(ErrorKind::destination_unsuitable), error("No.", MessageAction::choose_folder)},
        {refusal(ErrorKind::needs_repair), error("No.", MessageAction::repair)},
        {refusal(ErrorKind::saves_too_new), error("No.", MessageAction::show_backups)},
        {refusal(ErrorKind::busy), error("No.")},
        {file_error(112), error("The disk is full. Free some space, then try again.")},
        {file_error(19), error("A file could not be opened or changed because access was denied. Another "
                               "program may be using it.")},
        {file_error(2), error("A file could not be read or written. Check the disk, then try again.")},
        {std::make_exception_ptr(std::logic_error("why")),
         error("Something unexpected went wrong. Details are in the log.")},
    };
    for (const auto& [failure, expected] : cases) {
        // Every case logs "why", so only what was added since this point may be searched.
        const auto logged_before = logged().size();
        // The failure is captured by reference, which holds because settle waits for the work
        // before the loop moves on.
        model->begin(Work::check, [&failure](ProgressSink&) { std::rethrow_exception(failure); }, {});
        settle();
        EXPECT_EQ(model->message, expected);
        EXPECT_THAT(logged().substr(logged_before),
                    testing::AllOf(HasSubstr("why"), HasSubstr(expected.text)));
    }
}

} // namespace
} // namespace zvr::launcher
