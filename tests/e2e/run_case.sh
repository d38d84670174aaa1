#!/usr/bin/env bash
# One end-to-end case: runs the real executable in a fresh data directory and checks its exit code, its
# stderr and what it left in settings.db.
# Usage: run_case.sh CASE DRIVINGSCHOOL STORE_VALUE WORK_ROOT PNG_PROBE
set -euo pipefail

case_name=$1 game=$2 store_value=$3 work_root=$4 png_probe=$5
mkdir -p "$work_root"
work=$(mktemp -d "$work_root/$case_name.XXXXXX")
trap 'rm -rf "$work"' EXIT
data="$work/data"

fail() {
  echo "FAIL $case_name: $*" >&2
  echo "--- stderr of the run:" >&2
  cat "$work/stderr" >&2 || true
  exit 1
}

# Runs the game with the given arguments; sets $code, keeps stdout and stderr in $work.
play() {
  code=0
  "$game" "$@" >"$work/stdout" 2>"$work/stderr" || code=$?
}

expect_code() {
  [[ $code -eq $1 ]] || fail "exit code $code, expected $1"
}

expect_stderr_line() {
  grep -qxF -- "$1" "$work/stderr" || fail "stderr has no line: $1"
}

# expect_colour FILE X Y R G B [TOLERANCE [RADIUS]]: a pixel of a screenshot (top-left origin).
expect_colour() {
  "$png_probe" colour "$@" || fail "screenshot colour check failed"
}

expect_stored() {
  local found
  found=$("$store_value" "$data/settings.db" "$1") || fail "cannot read $1 from $data/settings.db"
  [[ $found == "$2" ]] || fail "settings.db holds $1=$found, expected $2"
}

case $case_name in
store_set)
  play --headless --data-dir "$data" --set Coins=1500 --frames 1
  expect_code 0
  expect_stored Coins 1500
  ;;
failed_expectation)
  printf '%s\n' '# the store was set from the command line' 'frames 2' 'expect-store Coins 7' 'quit' >"$work/check.script"
  play --headless --data-dir "$data" --set Coins=1500 --script "$work/check.script"
  expect_code 3
  expect_stderr_line "$work/check.script:3: expect-store Coins 7: expected 7, found 1500"
  ;;
damaged_store)
  mkdir -p "$data"
  printf 'this is not a database, just garbage bytes\n%.0s' {1..64} >"$data/settings.db"
  play --headless --data-dir "$data" --set Coins=5 --frames 1
  expect_code 0
  compgen -G "$data/settings.db.damaged-*" >/dev/null || fail "the damaged file was not moved aside"
  grep -q 'garbage bytes' "$data"/settings.db.damaged-* || fail "the moved file lost its contents"
  expect_stored Coins 5
  ;;
bad_command_line)
  play --headless --frames abc
  expect_code 2
  expect_stderr_line 'drivingschool: --frames: "abc" is not a whole number >= 0'
  play --headless --no-such-option
  expect_code 2
  expect_stderr_line 'drivingschool: unknown option "--no-such-option" (see --help)'
  [[ ! -e $data ]] || fail "a bad command line touched the data directory"
  ;;
bad_script)
  printf '%s\n' 'wait 1' 'key tap Spacebar' >"$work/bad.script"
  play --headless --data-dir "$data" --script "$work/bad.script"
  expect_code 2
  expect_stderr_line "$work/bad.script:2: key: unknown key name \"Spacebar\""
  ;;
limits)
  # A fixed step above the long-frame cap is taken as given: 2 s at 0.5 s a frame is 4 frames.
  play --headless --data-dir "$data" --fixed-step 0.5 --seconds 2
  expect_code 0
  expect_stderr_line '[info] run ended after 4 frames: the time limit was reached'
  printf '%s\n' 'frames 3' 'expect-log "scene \"Menu\" started (build index 0)"' >"$work/short.script"
  play --headless --data-dir "$data" --frames 10 --script "$work/short.script"
  expect_code 0
  expect_stderr_line '[info] run ended after 3 frames: the script ended'
  ;;
hostile_files)
  # Directories, endless files and FIFOs given as files: one line and exit 2, never a hang or a flood.
  mkfifo "$work/fifo"
  for option in --script --log; do
    for target in "$work" /dev/zero "$work/fifo"; do
      play --headless --data-dir "$data" --frames 1 "$option" "$target"
      expect_code 2
      [[ $(wc -l <"$work/stderr") -eq 1 ]] || fail "$option $target: not one line"
    done
  done
  expect_stderr_line "drivingschool: --log: cannot open \"$work/fifo\": it is not a regular file"
  play --headless --data-dir "$data" --frames 1 --script "$work"
  expect_stderr_line "drivingschool: --script: cannot read \"$work\": it is a directory, not a regular file"
  play --headless --data-dir "$data" --frames 1 --log "$work/no/such/dir.log"
  expect_code 2
  expect_stderr_line "drivingschool: --log: cannot open \"$work/no/such/dir.log\": No such file or directory"
  [[ $(wc -l <"$work/stderr") -eq 1 ]] || fail "an unopenable --log printed more than one line"
  play --offscreen --data-dir "$data" --frames 1 --screenshot "$work/fifo"
  expect_code 2
  expect_stderr_line "drivingschool: --screenshot: \"$work/fifo\" is a FIFO"
  assets="$work/assets"
  cp -r "$DS_ASSETS_DIR" "$assets"
  mkdir "$assets/scenes/Folder.json"
  DS_ASSETS_DIR=$assets play --headless --data-dir "$data" --frames 1 --scene Folder
  expect_code 4
  grep -qF 'Folder.json: cannot read: it is a directory, not a regular file' "$work/stderr" ||
    fail "a directory as a scene file was not named as one"
  ;;
missing_scene)
  play --headless --data-dir "$data" --scene NoSuchScene
  expect_code 4
  grep -q 'no scene named "NoSuchScene"' "$work/stderr" || fail "stderr does not name the scene"
  ;;
no_window)
  play() {
    code=0
    env -u DISPLAY -u WAYLAND_DISPLAY "$game" "$@" >"$work/stdout" 2>"$work/stderr" || code=$?
  }
  play --frames 1
  expect_code 5
  expect_stderr_line 'drivingschool: no display found; run with --offscreen, or under xvfb-run'
  ;;
offscreen_screenshot)
  printf '%s\n' 'frames 2' 'screenshot "../../outside.png"' >"$work/shot.script"
  XDG_PICTURES_DIR= play --offscreen --width 200 --height 100 --data-dir "$data" --frames 5 --script "$work/shot.script" \
    --screenshot "$work/last.png"
  expect_code 0
  [[ -f "$data/screenshots/outside.png" && ! -e "$work/outside.png" ]] || fail "the script's screenshot left its folder"
  # PNG signature, then the IHDR chunk's width and height (big-endian) at bytes 16..23.
  header=$(od -An -tx1 -N24 "$work/last.png" | tr -d ' \n')
  [[ ${header:0:16} == 89504e470d0a1a0a ]] || fail "last.png is not a PNG: $header"
  [[ ${header:32:16} == 000000c800000064 ]] || fail "last.png is not 200x100: $header"
  ;;
render_demo)
  printf '%s\n' 'frames 3' 'screenshot before.png' 'press Text.setText Clicked' 'frames 1' 'screenshot after.png' \
    >"$work/press.script"
  XDG_PICTURES_DIR= play --offscreen --data-dir "$data" --scene RenderDemo --script "$work/press.script" \
    --screenshot "$work/out.png"
  expect_code 0
  expect_colour "$work/out.png" 300 200 26 51 153     # the panel
  expect_colour "$work/out.png" 60 80 242 242 242     # the button
  expect_colour "$work/out.png" 60 170 26 204 51      # the image, filled...
  expect_colour "$work/out.png" 300 170 26 51 153     # ...to one half: the panel shows beside it
  expect_colour "$work/out.png" 640 360 200 20 10 60  # the lit cube
  expect_colour "$work/out.png" 1024 580 255 255 0    # the triangle drawn after the camera
  expect_colour "$work/out.png" 640 680 162 165 172   # the plane
  expect_colour "$work/out.png" 1200 100 193 213 236  # the sky
  # The label's text changed between the two screenshots; the button itself is the same.
  "$png_probe" differ "$data/screenshots/before.png" "$data/screenshots/after.png" 200 30 160 50 ||
    fail "the label did not change after the press"
  play --headless --data-dir "$data" --scene RenderDemo --frames 3
  expect_code 0
  ;;
physics_demo)
  # Sphere A sits at (473, 419) on screen; the middle box falls into the zone.
  printf '%s\n' 'wait 3' 'expect-active TriggerIndicator.indicator true' 'mouse click left 473 419' 'frames 1' \
    'expect-log "clicked \"Sphere A\""' 'screenshot physics.png' >"$work/physics.script"
  XDG_PICTURES_DIR= play --offscreen --data-dir "$data" --scene PhysicsDemo --script "$work/physics.script"
  expect_code 0
  play --headless --data-dir "$data" --scene PhysicsDemo --seconds 5
  expect_code 0
  ;;
editor_gizmo)
  # Clicking the centre box selects it: its red, green and blue handles are drawn over it.
  printf '%s\n' 'frames 2' 'mouse click left 640 360' 'frames 2' 'screenshot move.png' 'key tap Alpha2' 'frames 2' \
    'screenshot turn.png' 'key tap Alpha3' 'frames 2' 'screenshot scale.png' >"$work/editor.script"
  XDG_PICTURES_DIR= play --offscreen --data-dir "$data" --scene Editor --script "$work/editor.script"
  expect_code 0
  shots="$data/screenshots"
  expect_colour "$shots/move.png" 697 359 255 0 0 60 3    # the X arrow's cone
  expect_colour "$shots/move.png" 640 303 0 255 0 60 3    # the Y arrow's cone
  expect_colour "$shots/move.png" 640 342 0 0 255 60 3    # the Z arrow's cone, seen head on
  expect_colour "$shots/turn.png" 640 299 0 0 255 60 3    # the top of the Z ring
  expect_colour "$shots/scale.png" 702 359 255 0 0 60 3   # the X scale box
  expect_colour "$shots/scale.png" 640 299 0 255 0 60 3   # the Y scale box
  # Dragging the X arrow to the right moves the box along x: its old place shows the ground.
  drag() {  # drag STATE_KEY FROM_X TO_X SHOT
    printf '%s\n' 'frames 2' 'mouse click left 640 360' 'frames 2' "key tap $1" 'frames 2' "mouse move $2 359" \
      'frames 1' 'mouse down left' 'frames 1' "mouse move $(( ($2 + $3) / 2 )) 359" 'frames 1' "mouse move $3 359" \
      'frames 1' 'mouse up left' 'frames 2' "screenshot $4" >"$work/drag.script"
    XDG_PICTURES_DIR= play --offscreen --data-dir "$data" --scene Editor --script "$work/drag.script"
    expect_code 0
  }
  drag Alpha1 697 800 moved.png
  expect_colour "$shots/moved.png" 630 390 120 124 138 12  # where the box stood
  expect_colour "$shots/moved.png" 720 390 197 198 202 12  # where it went (its right side lies in the cylinder's shadow)
  # Dragging the X scale box outwards widens the box on both sides of its centre.
  drag Alpha3 702 780 widened.png
  expect_colour "$shots/widened.png" 580 390 197 198 202 12
  expect_colour "$shots/widened.png" 700 390 197 198 202 12
  ;;
editor_editing)
  # Undo and redo of a gizmo drag, held undo, the eyedropper on the checker box, Save, and the orbit.
  printf '%s\n' \
    'frames 2' \
    'mouse click left 640 360' \
    'frames 2' \
    '# Drag the X arrow to the right: the history holds the box before and after.' \
    'mouse move 697 359' 'frames 1' 'mouse down left' 'frames 1' 'mouse move 748 359' 'frames 1' \
    'mouse move 800 359' 'frames 1' 'mouse up left' 'frames 2' \
    'expect-field UndoRedoManager.steps 2' \
    'screenshot dragged.png' \
    'key tap Z' 'frames 1' 'expect-field UndoRedoManager.steps 1' 'screenshot undone.png' \
    'key tap R' 'frames 1' 'expect-field UndoRedoManager.steps 2' 'screenshot redone.png' \
    'key tap R' 'frames 1' 'expect-field UndoRedoManager.steps 2' \
    '# Four nudges make four more entries; holding Z for a second steps back four times.' \
    'key tap Right' 'key tap Right' 'key tap Right' 'key tap Right' 'frames 1' \
    'expect-field UndoRedoManager.steps 6' \
    'key down Z' 'wait 1' 'key up Z' 'frames 1' \
    'expect-field UndoRedoManager.steps 2' \
    '# The eyedropper over a blue and a white square of the checker box.' \
    'call RecolourTool.UseEyedropper' \
    'mouse down left 800 560' 'frames 1' 'expect-field ObjectPalette.value "(0, 0.4, 0.8, 1)"' \
    'mouse move 812 560' 'frames 1' 'expect-field ObjectPalette.value "(1, 1, 1, 1)"' \
    'mouse up left' 'frames 1' \
    '# Save: the picture is rendered after the frame in which the button is released.' \
    'mouse click left 640 48' 'frames 1' 'screenshot frame.png' 'frames 1' \
    'expect-log "ScreenShot.png"' 'expect-log "saved screenshot"' \
    '# Ten units of "Mouse X" with the right button held: 10 x 120 x 8.544 x 0.02 degrees of yaw.' \
    'mouse move 640 600' 'frames 1' 'mouse down right' 'frames 1' 'mouse move 740 600' 'frames 1' \
    'mouse up right' \
    'frames 1' \
    'expect-field MeshViewerCamera.x 205.056' 'expect-field MeshViewerCamera.y 20.56' \
    'screenshot orbit.png' >"$work/editing.script"
  XDG_PICTURES_DIR= play --offscreen --fixed-step 0.016666667 --data-dir "$data" --scene Editor \
    --script "$work/editing.script"
  expect_code 0
  shots="$data/screenshots"
  expect_colour "$shots/dragged.png" 630 390 120 124 138 12  # the box left its place...
  expect_colour "$shots/undone.png" 630 390 197 198 202 12   # ...undo puts it back...
  expect_colour "$shots/undone.png" 720 390 120 124 138 12
  expect_colour "$shots/redone.png" 720 390 197 198 202 12   # ...and redo moves it forward again
  saved="$shots/ScreenShot.png"
  [[ -f $saved ]] || fail "Save wrote no ScreenShot.png"
  grep -qF "saved screenshot $saved" "$work/stderr" || fail "the log does not say where the picture went"
  # The offscreen image is the display here: 1280 x 720, IHDR width and height at bytes 16..23.
  header=$(od -An -tx1 -N24 "$saved" | tr -d ' \n')
  [[ ${header:32:16} == 00000500000002d0 ]] || fail "ScreenShot.png is not 1280x720: $header"
  # The saved view is the frame without its panels.
  "$png_probe" match "$saved" "$shots/frame.png" 320 360 640 300 2 || fail "the saved picture is not the frame"
  ;;
driving_test)
  # Test 1: start routine, full throttle to the end point, the completion reward, then the next test,
  # which fails on its barrier at no cost.
  printf '%s\n' \
    '# Test 1: wait out the cut-scene, start the car, drive straight to the end point.' \
    'frames 2' \
    'expect-field GamManager.levelNoText "Test 1"' \
    'expect-active GamManager.cutsceneBrainCam true' \
    'wait 6.5' \
    'expect-active GamManager.cutsceneBrainCam false' \
    'wait 2.5' \
    'press PlayerScript.EngineStartButton' \
    'press PlayerScript.WearSeatBelt' \
    'press PlayerScript.HandBreakDownButoon' \
    'key down Up' \
    'wait 6.5' \
    '# Frozen at the end point; the completion panel follows 5 s later.' \
    'expect-field TimerScript.TimerOn false' \
    'expect-field TimerScript.TimerTxt "00:16"' \
    'expect-active GamManager.completePanel false' \
    'expect-store Coins 0' \
    'wait 5' \
    'expect-active GamManager.completePanel true' \
    'expect-store Coins 500' \
    'expect-field ComplectionPanel.coinsText "500"' \
    'expect-field TimerScript.TimerTxt "00:16"' \
    'expect-field TimerScript.ComplectionPanelText "00:16"' \
    'expect-field TimerScript.failedPanelText "00:16"' \
    'expect-active GamManager.levelFail false' \
    'key up Up' \
    'press GamManager.nextLevel' \
    'frames 2' \
    'expect-store Coins 1000' \
    'expect-store SelectedLevel1 1' \
    'expect-log "the current  level no is : 1"' \
    'expect-field GamManager.levelNoText "Test 2"' \
    '# Test 2: over the centre line and on into the road works in the oncoming lane.' \
    'wait 9' \
    'press PlayerScript.EngineStartButton' \
    'press PlayerScript.WearSeatBelt' \
    'press PlayerScript.HandBreakDownButoon' \
    'key down Up' \
    'wait 1.5' \
    'key down Left' \
    'wait 0.4' \
    'key up Left' \
    'key down Right' \
    'wait 0.5' \
    'key up Right' \
    'wait 4' \
    'expect-active GamManager.levelFail true' \
    'expect-active GamManager.completePanel false' \
    'expect-field TimerScript.TimerOn false' \
    'expect-store Coins 1000' \
    'expect-field failedPanelScript.rewardedCoins "1000"' >"$work/drive.script"
  play --headless --data-dir "$data" --set ModeNo=1 --scene GamePlay --script "$work/drive.script"
  expect_code 0
  expect_stored Coins 1000
  expect_stored SelectedLevel1 1
  # The open world: no test content, the car and its views on at once.
  printf '%s\n' 'frames 2' \
    'expect-field GamManager.levelNoText "OPEN WORLD"' 'expect-active GamManager.levelManager false' \
    'expect-active GamManager.player true' 'expect-active GamManager.driveCam true' >"$work/open.script"
  play --headless --data-dir "$work/open" --set ModeNo=3 --scene GamePlay --script "$work/open.script"
  expect_code 0
  ;;
traffic)
  # The open world's traffic: the car ahead in the player's lane is tapped; it stands and burns, and 2 s later
  # leaves a wreck where it stood.
  printf '%s\n' 'frames 2' 'screenshot before.png' 'mouse click left 643 300' 'wait 1' 'screenshot burning.png' \
    'wait 1.2' 'screenshot after.png' >"$work/tap.script"
  XDG_PICTURES_DIR= play --offscreen --data-dir "$data" --set ModeNo=3 --scene GamePlay --seed 3 --script "$work/tap.script"
  expect_code 0
  shots="$data/screenshots"
  expect_colour "$shots/before.png" 643 300 8 70 198 20    # the blue car ahead
  expect_colour "$shots/burning.png" 643 300 8 70 198 20   # still where it was tapped
  expect_colour "$shots/burning.png" 645 270 243 232 54 30  # its flames
  expect_colour "$shots/after.png" 643 300 6 5 5 20         # the wreck in its place
  expect_colour "$shots/after.png" 645 270 77 85 99 12      # and the road where the flames were
  # A minute of it headless, with three more cars from the button and the timed destruction switched on.
  printf '%s\n' 'frames 2' 'press CreateCar.Createcar' 'press CreateCar.Createcar' 'press CreateCar.Createcar' \
    'call RandomDestroy.Change true' 'wait 60' >"$work/minute.script"
  play --headless --data-dir "$data" --set ModeNo=3 --scene GamePlay --seed 3 --script "$work/minute.script"
  expect_code 0
  ! grep -q '^\[error\]' "$work/stderr" || fail "the traffic logged an error"
  ;;
newcomer)
  # A first start through the whole front end: consent, the intro, the car dressed, mode 1, test 2, the
  # loading bar, the gameplay scene with the chosen car, and home to the menu. Then pause, home and test 1
  # again, which must run at normal speed.
  printf '%s\n' \
    'frames 2' \
    'expect-active Main_Menu.PrivacyPolicyPanel true' \
    'expect-field Main_Menu.coinsText " 1500"' \
    'key tap Return' \
    'expect-store PrivacyOff 1' \
    'expect-active Main_Menu.PrivacyPolicyPanel false' \
    'key tap Space' \
    'wait 7.9' \
    'expect-active Main_Menu.VehicleSelection false' \
    'wait 0.3' \
    'expect-active VehicleSelection.vehicleSelectionPanel true' \
    'press VehicleSelection.RimColorButtons 2' \
    'key tap Alpha2' \
    'frames 1' \
    'press VehicleSelection.CarHeadStickerSet 1' \
    'key tap Alpha3' \
    'frames 1' \
    'press VehicleSelection.GameHorn 1' \
    'call ColorPickerUI.setHue 0.6' \
    'screenshot vehicle.png' \
    'key tap Return' \
    'frames 1' \
    'expect-active ModeSeletion.ModePanel true' \
    'press ChangebackgroudImages.OnOkeyBtn 0' \
    'expect-store ModeNo 1' \
    'press ModeSeletion.OkeyButton' \
    'expect-active LevelSelection.levelSelectionPanel true' \
    'key tap Alpha2' \
    'expect-log "Level no is :1"' \
    'expect-active LevelSelection.loadingscreen true' \
    'wait 4.8' \
    'expect-active LoadingPanel.loadingSlider true' \
    'screenshot loading.png' \
    'wait 0.4' \
    'frames 2' \
    'expect-log "scene \"GamePlay\" started (build index 1)"' \
    'expect-field GamManager.levelNoText "Test 2"' \
    'wait 9' \
    'screenshot drive.png' \
    'press CarColor.playerhorn' \
    'press GamManager.pause' \
    'press GamManager.Home' \
    'frames 2' \
    'expect-log "scene \"Menu\" started (build index 0)"' \
    'expect-active Main_Menu.PrivacyPolicyPanel false' \
    'expect-field Main_Menu.coinsText " 1500"' \
    'key tap Space' \
    'wait 8.2' \
    'key tap Return' \
    'frames 1' \
    'press ChangebackgroudImages.OnOkeyBtn 0' \
    'press ModeSeletion.OkeyButton' \
    'key tap Alpha1' \
    'wait 5.2' \
    'expect-field GamManager.levelNoText "Test 1"' \
    'expect-active GamManager.cutsceneBrainCam true' \
    'wait 6.5' \
    'expect-active GamManager.cutsceneBrainCam false' \
    'expect-field TimerScript.TimerOn true' >"$work/newcomer.script"
  grep -v '^screenshot' "$work/newcomer.script" >"$work/headless.script"
  play --headless --data-dir "$data" --set Coins=1500 --script "$work/headless.script"
  expect_code 0
  expect_stored ModeNo 1
  expect_stored SelectedLevel1 0
  expect_stored CarRimColor 2
  expect_stored CarTopColor 1
  expect_stored Horn 1
  # The same path drawn offscreen: the car in play has the picked blue body.
  XDG_PICTURES_DIR= play --offscreen --fixed-step 0.05 --data-dir "$work/window" --set Coins=1500 \
    --script "$work/newcomer.script"
  expect_code 0
  expect_colour "$work/window/screenshots/drive.png" 640 530 25 99 209 30
  ;;
record_replay)
  # The car driven for a while, recorded; the recording, run as its header says, leaves the car where the
  # run did. How far it got depends on how many frames the throttle was held, so timing errors show.
  printf '%s\n' 'frames 2' 'mouse move 100.5 200' 'key down Up' 'frames 30' 'touch down 2 5 6' 'scroll -1' \
    'frames 3' 'touch up 2 5 6' 'key up Up' 'frames 20' 'expect-field Car.Transform.position [0, 0, 0]' \
    >"$work/drive.script"
  play --headless --data-dir "$data" --scene VehicleDemo --seed 7 --script "$work/drive.script" \
    --record "$work/rec.script"
  expect_code 3
  reached=$(grep -o 'found \[.*\]' "$work/stderr") || fail "no position of the car"
  for line in 'mouse move 100.5 200' 'frames 30' 'touch down 2 5 6' 'scroll -1' 'frames 3' 'touch up 2 5 6'; do
    grep -qxF "$line" "$work/rec.script" || fail "the recording lacks \"$line\""
  done
  replay=$(sed -n 's/^#   drivingschool //p' "$work/rec.script")
  [[ $replay == *"--seed 7"* && $replay == *"--fixed-step 0.016666666666666666"* ]] ||
    fail "the header does not give the seed and step: $replay"
  printf 'expect-field Car.Transform.position %s\n' "${reached#found }" >>"$work/rec.script"
  eval "play --headless --data-dir \"$work/replay\" $replay"
  expect_code 0
  play --headless --record "$work/no/such/dir/rec.script"
  expect_code 2
  expect_stderr_line "drivingschool: --record: cannot open \"$work/no/such/dir/rec.script\" for writing"
  ;;
gaze_dwell)
  # The head starts on "Look here": the gaze clicks it about 2 s later, once.
  printf '%s\n' 'wait 1.95' 'expect-field GazeLog.clicks 0' 'wait 0.25' 'expect-log "gaze click: Look here"' \
    'expect-field GazeLog.clicks 1' \
    '# The mouse turns the head onto "Start" (its first report is where the pointer is, not a move).' \
    'mouse move 640 360' 'frames 1' 'mouse move 532 300' 'wait 1.95' 'expect-field GazeLog.clicks 1' 'wait 0.25' \
    'expect-log "gaze click: Start"' 'expect-field GazeLog.clicks 2' 'wait 1' 'expect-field GazeLog.clicks 2' \
    >"$work/dwell.script"
  play --headless --data-dir "$data" --scene Gaze --script "$work/dwell.script"
  expect_code 0
  [[ $(grep -c 'gaze click: Look here' "$work/stderr") -eq 1 ]] || fail "\"Look here\" was clicked more than once"
  ;;
gaze_a_to_b)
  # From the cube straight to the sphere in one frame: the cube's deselect, then the sphere's first select
  # one frame later.
  printf '%s\n' 'mouse move 640 360' 'frames 1' 'mouse move 399 322' 'wait 0.5' 'mouse move 399 398' 'frames 3' \
    'expect-log "gaze exit: Cube"' 'expect-log "gaze enter: Sphere"' >"$work/ab.script"
  play --headless --data-dir "$data" --scene Gaze --script "$work/ab.script"
  expect_code 0
  left=$(sed -n 's/.*gaze exit: Cube (frame \([0-9]*\))$/\1/p' "$work/stderr")
  arrived=$(sed -n 's/.*gaze enter: Sphere (frame \([0-9]*\))$/\1/p' "$work/stderr")
  [[ -n $left && $arrived == $((left + 1)) ]] || fail "cube left in frame $left, sphere selected in frame $arrived"
  ;;
gaze_dropdown)
  # Open the dropdown by gaze, then rest the gaze on its second entry.
  printf '%s\n' 'mouse move 640 360' 'frames 1' 'mouse move 748 404' 'wait 2.3' 'screenshot open.png' \
    'mouse move 748 436' 'wait 2.3' 'expect-log "gaze dropdown: Green"' 'expect-field Dropdown.value 1' \
    'expect-field Dropdown.captionText "Green"' 'screenshot chosen.png' >"$work/dropdown.script"
  XDG_PICTURES_DIR= play --offscreen --data-dir "$data" --scene Gaze --script "$work/dropdown.script"
  expect_code 0
  expect_colour "$data/screenshots/open.png" 690 425 255 255 255 20     # the open list below the dropdown...
  expect_colour "$data/screenshots/chosen.png" 690 360 24 31 45 20      # ...closed after the choice, where Green was
  ;;
gaze_fill)
  # The cross-hair half way through its fill, in each style, 1.5 s into the gaze on "Look here".
  for style in 0 1 2 3; do
    printf '%s\n' "call VREventSystem.SetFillAnimation $style" 'wait 1.5' "screenshot fill$style.png" >"$work/fill.script"
    XDG_PICTURES_DIR= play --offscreen --data-dir "$data" --scene Gaze --script "$work/fill.script"
    expect_code 0
  done
  shots="$data/screenshots"
  expect_colour "$shots/fill0.png" 640 343 112 217 255   # Radial: the ring is filled at the top...
  expect_colour "$shots/fill0.png" 640 377 242 204 119   # ...not yet at the bottom, where the track shows
  expect_colour "$shots/fill1.png" 648 360 88 129 219    # RadialSimple: the right half of the disc...
  expect_colour "$shots/fill1.png" 640 373 237 187 73    # ...and not the bottom: the button shows
  expect_colour "$shots/fill2.png" 640 343 115 255 115   # Simple: the ring the system fills
  expect_colour "$shots/fill2.png" 640 377 237 187 73
  expect_colour "$shots/fill3.png" 666 360 255 102 153   # Shrink: the ring half way in to the dot
  expect_colour "$shots/fill3.png" 614 360 255 102 153
  ;;
editor_toggles)
  # The options panel's toggles flip by mouse on their box, their check mark and their label.
  printf '%s\n' 'frames 2' \
    'expect-field StatePatternGizmo.GlobalLocation false' \
    'mouse click left 1020 75' 'frames 1' 'expect-field StatePatternGizmo.GlobalLocation true' \
    'expect-field "Canvas/Options/Global".Toggle.isOn true' \
    'mouse click left 1092 70' 'frames 1' 'expect-field StatePatternGizmo.GlobalLocation false' \
    'expect-field StatePatternGizmo.NeedContactToTurn true' \
    'mouse click left 1020 111' 'frames 1' 'expect-field StatePatternGizmo.NeedContactToTurn false' \
    'mouse click left 1020 111' 'frames 1' 'expect-field StatePatternGizmo.NeedContactToTurn true' \
    >"$work/toggles.script"
  play --offscreen --data-dir "$data" --scene Editor --script "$work/toggles.script"
  expect_code 0
  ;;
two_fingers)
  # One finger holds the on-screen throttle while another holds steer-right: the car drives forward and turns
  # right at once (throttle alone drives straight to about z = 8).
  printf '%s\n' 'frames 2' 'touch down 1 1190 490' 'frames 2' 'touch down 2 230 630' 'wait 2' \
    'expect-field "Car".Transform.position [4.6, 0.63, 4.3] within 1' \
    >"$work/fingers.script"
  play --headless --data-dir "$data" --scene VehicleDemo --script "$work/fingers.script"
  expect_code 0
  ;;
help)
  play --help
  expect_code 0
  grep -q -- '--headless' "$work/stdout" || fail "usage does not list --headless"
  ;;
*)
  echo "run_case.sh: unknown case $case_name" >&2
  exit 2
  ;;
esac
echo "ok $case_name"
