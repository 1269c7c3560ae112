#!/bin/sh
# The house rules a search of the source tree can hold (ARCHITECTURE.md names each one's check). Each rule prints
# the lines that break it; the script fails when there are any, so the suite names the breach.
#   rules.sh RULE [ROOT]    ROOT is the tree to search: the source tree, or tests/rules/breaches/RULE, a small
#                           tree of that rule's breaches, every one of which its check must name
#   rules.sh --list         the rules' names
set -u

rule=${1:-}
root=${2:-.}
cd "$root" || exit 2

# The C++ sources and headers under the folders given, those that exist (a breach tree has only a few).
sources() {
    for d in "$@"; do
        [ -e "$d" ] && find "$d" -type f \( -name '*.cpp' -o -name '*.h' \)
    done | LC_ALL=C sort
}

# Lines of the files on stdin matching the extended regular expression PAT, as FILE:LINE:FUNCTION: TEXT, where
# FUNCTION is the function the line stands in: the last definition begun at the start of a line before it.
# Comment lines are left out; with `code` as the second argument, so is a comment at the end of a line.
matches() {
    files=$(cat)
    [ -n "$files" ] || return 0
    # shellcheck disable=SC2086
    PAT=$1 CODE=${2:-} awk '
        FNR == 1 { fn = "" }
        /^[A-Za-z_].*\(/ && !/;[ \t]*$/ {
            head = $0; sub(/\(.*/, "", head); n = split(head, w, /[ \t*&]+/); fn = w[n]
        }
        /^[ \t]*\/\// { next }
        {
            text = $0
            if (ENVIRON["CODE"] != "") sub(/\/\/.*/, "", text)
            if (text ~ ENVIRON["PAT"]) print FILENAME ":" FNR ":" fn ": " $0
        }
    ' $files
}

# Drops the lines whose FILE:LINE:FUNCTION prefix matches the extended regular expression given.
except() { grep -Ev "$1" || true; }

the_catalogue_is_not_copied() {
    # Every name the catalogue writes (toys, machines, cranes, rooms, in each language) is read from it: no other
    # source above it writes one as a string of its own. The game's own name, which one crane bears, may stand, and
    # so may the letters the generator paints on the CPU toy.
    [ -d catalogue ] || return 0
    names=$(grep -hEv '^[ \t]*(//|#)' catalogue/*.cpp | grep -o '"[^"][^"]*"' | grep -vx '"grabbaroo"' | LC_ALL=C sort -u)
    [ -n "$names" ] || return 0
    files=$(sources Classes host desktop samples tools/assetgen)
    [ -n "$files" ] || return 0
    # shellcheck disable=SC2086
    echo "$names" | grep -nFf - $files | grep -Ev '^[^:]+:[0-9]+:[ \t]*//' |
        except '^tools/assetgen/ToyThings\.cpp:[0-9]+:.*drawText\(cr, "CPU"'
}

only_the_desktop_installs_a_host() {
    # The desktop wires a host to the game; elsewhere a host may only be taken away again.
    sources Classes host samples engine | matches 'HostBridge::install\(' | grep -Ev 'HostBridge::install\(nullptr\)' |
        except '^Classes/HostBridge\.cpp:[0-9]+:HostBridge::install:'
}

architecture_names_real_checks() {
    # Every test and build target ARCHITECTURE.md names exists: no rule points at a check that is gone. The build
    # tree's tests (RULES_CTEST -N in RULES_BUILD) and its targets (tests/rules/targets.txt there) are the list.
    [ -f ARCHITECTURE.md ] || return 0
    if [ -z "${RULES_BUILD:-}" ] || [ ! -f "$RULES_BUILD/tests/rules/targets.txt" ]; then
        echo "ARCHITECTURE.md: RULES_BUILD names no configured build tree"
        return
    fi
    tests=$(cd "$RULES_BUILD" && "${RULES_CTEST:-ctest}" -N | sed -n 's/^ *Test *#[0-9]*: //p')
    targets=$(cat "$RULES_BUILD/tests/rules/targets.txt")
    grep -no '`[A-Za-z0-9_.-]*`' ARCHITECTURE.md | tr -d '`' | while IFS=: read -r line name; do
        case $name in
        rules.* | layers.* | [A-Z]*.[A-Z]*) kind=test known=$tests ;;
        links-* | rules_*) kind="build target" known=$targets ;;
        *) continue ;;
        esac
        echo "$known" | grep -qxF "$name" || echo "ARCHITECTURE.md:$line: $name: no such $kind"
    done
}

third_party_types_stay_in_their_module() {
    # An engine header is seen above the engine: it names SDL's core types nowhere (the platform's view hands out
    # its own), and each other library's types only in the module that wraps it.
    sources engine | grep '\.h$' | matches '(^|[^A-Za-z0-9_])SDL_[A-Za-z]' code
    sources engine | grep '\.h$' | matches '(^|[^A-Za-z0-9_])TTF_[A-Z]' code | except '^engine/text/'
    sources engine | grep '\.h$' | matches '(^|[^A-Za-z0-9_])Mix_[A-Z]' code | except '^engine/audio/'
    sources engine | grep '\.h$' | matches '(^|[^A-Za-z0-9_])IMG_[A-Z]' code | except '^engine/renderer/'
    sources engine | grep '\.h$' | matches '(^|[^A-Za-z0-9_])sqlite3' code | except '^engine/storage/'
    sources engine | grep '\.h$' | matches '(^|[^A-Za-z0-9_])cp[A-Z][A-Za-z]*' code | except '^engine/physics/'
}

popups_open_and_close_in_the_kit() {
    # The dimmer, a panel's picture and the shrink that closes a popup are the kit's alone.
    sources Classes | matches 'ScaleTo::create\(0\.3f, 0|(picture|create)\([^;]*[/"]black(_[a-z]+)?\.png' |
        except '^Classes/SceneKit\.cpp:'
}

refusable_inits_through_create() {
    # A `new` followed within six lines by a `delete` is an init that can refuse, released by hand.
    files=$(sources Classes engine)
    [ -n "$files" ] || return 0
    # shellcheck disable=SC2086
    awk '
        FNR == 1 { fn = ""; newAt = -100 }
        /^[A-Za-z_].*\(/ && !/;[ \t]*$/ { head = $0; sub(/\(.*/, "", head); n = split(head, w, /[ \t*&]+/); fn = w[n] }
        /= new / { newAt = FNR }
        /delete / && FNR - newAt <= 6 && !/delete g_instance;/ { print FILENAME ":" FNR ":" fn ": " $0 }
    ' $files |
        except '^engine/renderer/Texture2D\.cpp:[0-9]+:Texture2D::(beginPageFile|createWithPageFile):|^engine/renderer/GLProgram\.cpp:[0-9]+:GLProgram::createWithByteArrays:|^engine/platform/GLView\.cpp:[0-9]+:GLView::(createWithRect|createHeadless):'
}

only_the_main_loop_knows_the_director() {
    sources engine | matches '(^|[^A-Za-z0-9_])Director([^A-Za-z0-9_]|$)' | except '^engine/app/'
}

nodes_run_actions_through_the_runner() {
    sources engine/scene | matches 'engine/actions/'
}

gl_and_shaders_in_the_renderer() {
    # GL calls in the renderer and the platform; shader text in the renderer alone.
    sources engine Classes host desktop samples | matches '(^|[^A-Za-z0-9_])gl[A-Z][a-zA-Z0-9]*\(' |
        except '^engine/(renderer|platform)/'
    sources engine Classes host desktop samples | matches 'gl_(Position|FragColor|FragCoord|FragData)' |
        except '^engine/renderer/'
}

one_door_for_fonts() {
    sources engine Classes host desktop samples |
        matches 'TTF_OpenFont|pango_font|pango_layout_new|PangoFontDescription' | except '^engine/text/FontCache\.cpp:'
}

states_are_names() {
    # No number becomes a state or a step but a stored step, read back by the tutorial's one converter.
    sources Classes host desktop samples | matches 'static_cast<(PlayState|TutorialStep)>' |
        except '^Classes/TutorialStep\.h:[0-9]+:tutorialStepFromStored:'
    # In the game, the step and its number meet only where the store writes and reads it.
    sources Classes |
        matches 'storedTutorialStep\(|tutorialStepFromStored\(|static_cast<int>\((TutorialStep|[^)]*[Pp]layState)|"Tuto"' |
        except '^Classes/TutorialStep\.h:|^Classes/DataManagerStore\.cpp:[0-9]+:DataManager::(SaveTuto|LoadTuto):'
    # The lobby's mode is compared with and set to its names.
    sources Classes | matches '(^|[^A-Za-z0-9_])mode[ \t]*[!=<>]=?[ \t]*-?[0-9]'
}

run_is_a_list_of_jobs() {
    # desktop/Runner.cpp's run: calls of the run's jobs, each statement on its own, an early return where a job
    # fails; no loop, switch, else, lambda or block but an `if (...) { ...; return ...; }` that ends the run.
    [ -f desktop/Runner.cpp ] || { echo "desktop/Runner.cpp: missing"; return; }
    awk '
        /^int run\(/ { inRun = 1; next }
        !inRun { next }
        /^}/ { inRun = 0; found = 1; next }
        /^[ \t]*(#|\/\/|$)/ || /^\{$/ { next }
        {
            line = $0; sub(/\/\/.*/, "", line)
            why = ""
            if (line ~ /(^|[^A-Za-z0-9_])(for|while|do|switch|case|goto|else)([^A-Za-z0-9_]|$)/) why = "a loop or a choice"
            else if (line ~ /\[[^]]*\][ \t]*(\(|\{|mutable)/) why = "a lambda"
            else if (line ~ /^[ \t]*if[ \t]*\(/ && line ~ /\{[ \t]*$/) { inBlock = 1; last = ""; next }
            else if (line ~ /^[ \t]*if[ \t]*\(/ && line !~ /return[ \t]/) why = "an if that does not end the run"
            else if (inBlock && line ~ /^[ \t]*\}[ \t]*$/) {
                inBlock = 0
                if (last !~ /^[ \t]*return[ \t;]/) why = "a block that does not end the run"
            } else if (line ~ /\{[ \t]*$/ && line !~ /[(,][ \t]*\{[ \t]*$/) why = "a block"
            if (inBlock) last = line
            if (why != "") print "desktop/Runner.cpp:" FNR ":run: " why ": " $0
        }
        END { if (!found) print "desktop/Runner.cpp: no run(...) found" }
    ' desktop/Runner.cpp
}

play_formats_into_no_fixed_buffer() {
    sources Classes | grep -E '^Classes/(GameScene|Crane|Play)[A-Za-z]*\.(cpp|h)$' |
        matches 's(n)?printf|strcpy|strcat|(^|[^A-Za-z0-9_])char[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*\['
}

store_integers_read_checked() {
    # The store's integers are read in LoadChecked; the few read as they stand are flags, dates and times (and
    # the tutorial's step, which LoadTuto converts and checks itself), each named here.
    sources Classes | matches '(getIntegerForKey|getInteger64ForKey|getInt)\(' |
        except '^Classes/DataManagerStore\.cpp:[0-9]+:(DataManager::LoadChecked|getInt):' |
        except '\(("(BGM|SOUND|NOTI|REVIEW|DailyCheck|DailyCheckReward|Tuto)"|keys\.machineTime\[[a-z]+\])\)'
}

test_support_is_header_only() {
    [ -d tests/support ] && find tests/support -type f ! -name '*.h' | LC_ALL=C sort
}

fixtures_start_through_fresh_game() {
    # A fixture of its own over the game's records (in a file that names DataManager) starts and ends through
    # FreshGame; a fixture derived from one inherits that. A bare TEST never touches the records.
    for f in $(sources tests | grep -Ev '^tests/(support|fuzz|rules)/'); do
        grep -qw DataManager "$f" || continue
        awk '
            /^(class|struct) [A-Za-z0-9_]+ *: *public +(::)?testing::(Test|TestWithParam)/ {
                inFixture = 1; name = $2; at = FNR; starts = 0; ends = 0
            }
            /^TEST(_P)?\(/ && $0 !~ /^TEST_P/ { inTest = 1; at = FNR; touches = 0 }
            inFixture && /startFreshGame\(/ { starts = 1 }
            inFixture && /endGame\(/ { ends = 1 }
            inTest && /(^|[^A-Za-z0-9_])DataManager([^A-Za-z0-9_]|$)/ { touches = 1 }
            inFixture && /^};/ {
                inFixture = 0
                if (!starts || !ends) print FILENAME ":" at ": fixture " name " does not start and end through FreshGame"
            }
            inTest && /^}/ {
                inTest = 0
                if (touches) print FILENAME ":" at ": a TEST without a fixture touches DataManager"
            }
        ' "$f"
    done
}

# Which headers a part of play may include: its own folder's files and what it may see, never what it must not.
play_parts_include_what_they_may() {
    # The round is plain values: the standard library only, and no member reached through a pointer.
    [ -f Classes/PlayRound.h ] && {
        echo Classes/PlayRound.h | matches '^[ \t]*#[ \t]*include' | grep -Ev '#[ \t]*include[ \t]*<[a-z_]+>'
        echo Classes/PlayRound.h | matches '^[^/]*\*'
    }
    # Play's parts are handed what they act on: none sees the scene.
    sources Classes | grep -E '^Classes/Play[A-Za-z]*\.(cpp|h)$' |
        matches '#[ \t]*include[ \t]*"(Classes/)?GameScene\.h"'
    # The HUD shows what play tells it: it never sees the round or the store either.
    sources Classes | grep -E '^Classes/PlayHud\.(cpp|h)$' |
        matches '#[ \t]*include[ \t]*"(Classes/)?(PlayRound|DataManager)\.h"'
    # The crane never sees the scene or the round it would set.
    sources Classes | grep -E '^Classes/Crane\.(cpp|h)$' |
        matches '#[ \t]*include[ \t]*"(Classes/)?(PlayRound|PlayHud|GameScene)\.h"'
}

popup_offsets_are_named() {
    # A piece's offset from its panel's centre (cx, cy, or half the panel's size) is a name of
    # catalogue/Popups.h, never a number of the scene's.
    sources Classes | matches '(^|[^A-Za-z0-9_.])c[xy] [+-] [0-9]|size\.(width|height) / 2 [+-] [0-9]'
}

rules="architecture-names-real-checks third-party-types-stay-in-their-module only-the-desktop-installs-a-host the-catalogue-is-not-copied popups-open-and-close-in-the-kit refusable-inits-through-create only-the-main-loop-knows-the-director
nodes-run-actions-through-the-runner gl-and-shaders-in-the-renderer one-door-for-fonts states-are-names
run-is-a-list-of-jobs play-formats-into-no-fixed-buffer store-integers-read-checked test-support-is-header-only
fixtures-start-through-fresh-game play-parts-include-what-they-may popup-offsets-are-named"

if [ "$rule" = --list ]; then
    echo $rules
    exit 0
fi
case " $(echo $rules) " in
*" $rule "*) ;;
*)
    echo "rules.sh: no rule named '$rule'" >&2
    exit 2
    ;;
esac
out=$("$(echo "$rule" | tr - _)")
if [ -n "$out" ]; then
    echo "broken: $rule"
    echo "$out"
    exit 1
fi
echo "holds: $rule"
