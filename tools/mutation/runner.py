"""The mutation build and the tests that judge each mutant, chosen by the mutant's folder."""

import os
import signal
import subprocess
import sys
import time

# The tests of each folder's code, as ctest names them, and the targets they need: the engine's
# layers by their test binaries, the window by its in-process tests (offscreen, no X server), the
# search provider by its answer and bus tests. A mutant of a lower layer also runs the tests of
# every layer above it that the folder names.
ENGINE_TARGETS = ["tallywick_engine_tests", "tallywick_text_tests", "tallywick_press_tests"]
UI_TARGETS = ENGINE_TARGETS + [
    "tallywick_ui_text_tests", "tallywick_ui_paste_reading_tests", "tallywick_ui_Editing_tests",
    "tallywick_ui_Calculate_tests", "tallywick_ui_Clipboard_tests", "tallywick_ui_Layout_tests",
    "tallywick_ui_About_tests", "tallywick_ui_Keyboard_tests", "tallywick_ui_Look_tests",
    "tallywick_ui_QtWorkarounds_tests", "tallywick_ui_Help_tests", "tallywick_message_box_tests",
    "tallywick",
]
SEARCH_TARGETS = ENGINE_TARGETS + ["tallywick_search_answer_tests", "tallywick_search_bus_tests",
                                   "tallywick_search_provider", "tallywick"]
ENGINE_TESTS = r"^(press\.|text\.|Cls13|Converter|Evaluator|Operators/|Faults/|Examples/|" \
               r"Differential|Hyperbolic|Elementary|InverseTrig|DegreeTrig|RadianTrig|" \
               r"Function|Calculate\.)"
SUITES = {
    "engine": (ENGINE_TARGETS, ENGINE_TESTS),
    "text": (ENGINE_TARGETS, ENGINE_TESTS),
    "press": (ENGINE_TARGETS, ENGINE_TESTS),
    "ui": (UI_TARGETS, r"^(ui\.|EveryFormat/|OffersText|HtmlWords|HelpPage|StartFailure|"
                       r"ProseNumbers|session\.)"),
    "search": (SEARCH_TARGETS, r"^search\."),
}
# Tests that need a display server or a package build stay out of a mutant's run.
EXCLUDED_LABELS = "x_server|package"


def run(command, timeout=None, cwd=None):
    """The exit code and output; None on a timeout. The command and everything it started end
    with it, so that no compiler of an interrupted build writes an object afterwards."""
    process = subprocess.Popen(command, cwd=cwd, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, text=True, errors="replace",
                               start_new_session=True)
    try:
        output, _ = process.communicate(timeout=timeout)
        return process.returncode, output
    except subprocess.TimeoutExpired:
        return None, ""
    finally:
        if process.poll() is None:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()


def configure(source_dir):
    """The copy's build folder, configured as the test preset configures the working tree's:
    with the same flags and relative paths, a compiler cache serves every file the mutant
    leaves alone."""
    build_dir = os.path.join(source_dir, "build-test")
    if not os.path.exists(os.path.join(build_dir, "CMakeCache.txt")):
        code, output = run(["cmake", "--preset", "test"], cwd=source_dir)
        if code != 0:
            sys.exit("configuring the mutation build failed:\n" + output)
    return build_dir


def build(build_dir, folders, jobs):
    targets = sorted({t for folder in folders for t in SUITES[folder][0]})
    return run(["cmake", "--build", build_dir, f"-j{jobs}", "--target", *targets])


def first_failure(output):
    for line in output.splitlines():
        if "***Failed" in line or "***Timeout" in line or "***Exception" in line:
            return line.split(":", 1)[-1].strip()
    return output.strip().splitlines()[-1] if output.strip() else ""


def run_tests(build_dir, folder, timeout, jobs):
    """'passed', or how the tests caught the mutant: 'killed' or 'timeout'."""
    started = time.monotonic()
    code, output = run(["ctest", "--test-dir", build_dir, "-j", str(jobs), "--stop-on-failure",
                        "-R", SUITES[folder][1], "-LE", EXCLUDED_LABELS,
                        "--timeout", str(max(10, int(timeout)))],
                       timeout=timeout * 2, cwd=build_dir)
    if code is None or time.monotonic() - started > timeout * 2:
        return "timeout", folder
    if code != 0:
        return "killed", first_failure(output)
    if "No tests were found" in output:
        sys.exit(f"no tests of {folder} in the mutation build")
    return "passed", ""
