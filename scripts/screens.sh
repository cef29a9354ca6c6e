#!/usr/bin/env bash
# Builds the game and plays one short scripted session offscreen through the drive protocol,
# writing a gallery of screenshots to docs/screens/. The session starts from a fresh data folder
# with a pinned seed and clock, so the same build gives the same pictures.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build-screens}"
OUT="$ROOT/docs/screens"

cmake -S "$ROOT" -B "$BUILD" -G Ninja > /dev/null
cmake --build "$BUILD" -j "$(nproc)" --target swish swish-sim
mkdir -p "$OUT"
DATA="$(mktemp -d)"
trap 'rm -rf "$DATA"' EXIT

python3 - "$BUILD/swish" "$DATA" "$OUT" "$BUILD/swish-sim" <<'PY'
import json, shutil, subprocess, sys

exe, data, out, sim = sys.argv[1:5]


def launch():
    return subprocess.Popen(
        [exe, "--offscreen", "--drive", "--data-dir", data, "--seed", "7",
         "--clock", "2026-12-22T10:00:00Z"],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)


game = launch()
shots = []


def send(**cmd):
    game.stdin.write(json.dumps(cmd) + "\n")
    game.stdin.flush()
    reply = json.loads(game.stdout.readline())
    if not reply.get("ok"):
        sys.exit(f"screens: {cmd} failed: {reply}")
    return reply


def step(seconds):
    send(cmd="step", seconds=seconds)


def scene():
    return send(cmd="scene")["name"]


def shot(name, caption):
    send(cmd="screenshot", file=f"{out}/{name}.png")
    shots.append((name, caption))


def wait_for(test, limit, dt=0.25, required=True):
    waited = 0.0
    while not test():
        if waited >= limit:
            if required:
                sys.exit(f"screens: gave up waiting after {limit} s in {scene()}")
            return False
        step(dt)
        waited += dt
    return True


def active(path):
    return send(cmd="find", path=path).get("active", False)


def text(path):
    return send(cmd="find", path=path).get("text", "")


# A returning player (the tutorial is done) in the two-stage cohort, so the match opens on the
# stage panel and the first stage's clock runs out with the match still on the court. The cohort
# is read once per launch, before the first command is answered and before any reload of the
# preloader: the first launch only stores the preferences, the second plays with them.
# The player already holds trophies in the first room, so both results show the trophy change.
# A new player is asked for consent first, then plays the lesson court.
step(1)
shot("consent", "First launch: the privacy consent, with the personalised-ads switch")
send(cmd="tap", path="Canvas/PrivacyController/PrivacyDialog/Body/OkButton")
wait_for(lambda: scene() == "_1SportHoll", 10)
step(1.5)
shot("lesson", "The lesson court: its goal count and the hand")
# A flick far too short: the lesson says what to change.
send(cmd="swipe", **{"from": [0.5, 0.15], "to": [0.5, 0.32]}, seconds=0.2)
wait_for(lambda: active("Canvas/Tutorial/HintPanel"), 5, 0.05)
step(0.3)
shot("lesson_hint", "After a miss in the lesson: what to change")
step(3)
# Three scoring swipes from the lesson's spot end the lesson; the guided steps take over.
for _ in range(3):
    send(cmd="swipe", **{"from": [0.5, 0.15], "to": [0.5, 0.78]}, seconds=0.2)
    step(3)
wait_for(lambda: scene() == "MenuScene", 5)
wait_for(lambda: active("TutorialController/TutorialPopup"), 5)
step(0.5)
shot("guide_popup", "After the lesson: the guided steps' first popup")
send(cmd="tap", path="TutorialController/TutorialPopup/Body/OkButton")
wait_for(lambda: active("TutorialController/TutorialOverlay"), 5)
step(0.5)
shot("guide_click", "A guided click step: the screen dims and the hand points at CAREER")
send(cmd="prefs.set", key="TUTORIAL_STEP", type="int", value=29)
profile = json.loads(send(cmd="profile")["text"])
profile["Tutorial"] = 1
trophies = profile.get("Trophies") or [0]
trophies[0] = 40
profile["Trophies"] = trophies
profile["TrophiesMax"] = 40
profile["Cash"] = 1500  # enough for a ball of the collection
send(cmd="prefs.set", key="userDataLocal", type="string",
     value=json.dumps(profile, separators=(",", ":")))
send(cmd="prefs.set", key="USER_GROUP_GAMEPLAY_STAGE", type="int", value=2)
send(cmd="quit")
game.wait()
game = launch()
MAIN = "Canvas/SafeArea_/Pages/MainMenuPanel"
wait_for(lambda: scene() == "MenuScene", 20)
step(2)
shot("menu", "Main menu: balances, ball picker, the game modes, the free and goal chests and the chest slots")
# The free chest's ten minutes run out and the goal chest is filled: both say OPEN.
send(cmd="clock.advance", seconds=600)
send(cmd="prefs.set", key="HittedPlayerBall", type="int", value=10)
step(0.5)
shot("standing_chests", "The free chest and the goal chest, both ready to open")
# The battle-pass page, two levels in with the first free reward claimed.
send(cmd="prefs.set", key="BATTLEPASS_LEVEL", type="int", value=2)
send(cmd="prefs.set", key="MISSION_0_COUNT", type="int", value=50)
send(cmd="prefs.set", key="BATTLEPASS_MAX_VALUE", type="int", value=300)
send(cmd="prefs.set", key="BATTLEPASS_ITEM_False_0", type="int",
     value=send(cmd="prefs.get", key="BATTLEPASS_SEASON")["value"])
send(cmd="tap", path="Canvas/SafeArea_/BottomPanel/BattlePassTab")
step(1)
shot("battle_pass", "Battle pass: the season's countdown, the gauge, free and pro rewards to claim")
send(cmd="tap", path="Canvas/SafeArea_/BottomPanel/MainTab")
step(1)
DIALOGS = "Canvas/SafeArea_/Dialogs"
send(cmd="tap", path=f"{MAIN}/MenuCohort/ProfileButton")
step(1)
shot("profile", "Profile: the player's statistics and the way to the settings")
send(cmd="tap", path=f"{DIALOGS}/ProfileDialog/SettingsButton")
step(1)
shot("settings", "Settings: volumes, switches, progress reset and the version line")
send(cmd="back")
step(1)

# The items page: a shirt with the cards and coins for its next level.
PAGE = "Canvas/SafeArea_/Pages/AllItemsPanel"
GRID = f"{PAGE}/ItemsPanel"
send(cmd="prefs.set", key="ITEM_Shirt_1_LEVEL", type="int", value=3)
send(cmd="prefs.set", key="ITEM_Shirt_1_CARDS", type="int", value=25)
send(cmd="tap", path="Canvas/SafeArea_/BottomPanel/ItemsTab")
step(1)
shot("items", "Items: the dressed figure, the gear's totals and the worn item of every type")
send(cmd="tap", path=f"{PAGE}/AllItems/Items/SHIRTS")
step(1)
send(cmd="tap", path=f"{GRID}/Items/Viewport/Content/Card1")
step(0.5)
shot("items_grid", "The shirts: the selected one's gain and its LEVEL UP with the price")
send(cmd="tap", path=f"{GRID}/Details/LevelUpButton")
step(0.35)
shot("level_up", "The level-up dialog while it plays: the card drains and glows")
step(3)
shot("level_up_done", "The level-up dialog at its end: the new level and what it gained")
send(cmd="tap", path=f"{GRID}/ItemLevelUpDialog/ContinueButton")
step(0.5)
send(cmd="back")
step(0.5)
send(cmd="tap", path=f"{PAGE}/AllItems/Items/WATER")
step(0.5)
send(cmd="tap", path=f"{GRID}/Items/Viewport/Content/Card1")
step(0.5)
send(cmd="tap", path=f"{GRID}/Details/LevelUpButton")
step(0.5)
shot("drinks_buy", "The drinks: what each refills, and BUY x10 asking before it spends the gems")
send(cmd="back")
step(0.5)
send(cmd="back")
step(0.5)
send(cmd="tap", path="Canvas/SafeArea_/BottomPanel/MainTab")
step(1)

# The ball collection from the menu's ball preview, one unlock video watched.
BALLS = "Canvas/SafeArea_/BallsPanel"
BALL_CARDS = f"{BALLS}/Scroll View/Viewport/Content"
send(cmd="tap", path=f"{MAIN}/MenuCohort/ChangeBallPanel/GuiBall")
step(1)
send(cmd="ads", rewarded="reward", interstitial="unavailable")
wait_for(lambda: send(cmd="find", path=f"{BALL_CARDS}/Ball2/Plate/OpenForAd")["interactable"], 5)
send(cmd="tap", path=f"{BALL_CARDS}/Ball2/Plate/OpenForAd")
wait_for(lambda: text(f"{BALL_CARDS}/Ball2/Plate/Progress").startswith("1/"), 10)
step(0.5)
shot("balls", "Ball collection: prices, a video ball's progress, the chosen ball")
send(cmd="tap", path=f"{BALL_CARDS}/Ball1")
step(1)
shot("ball_buy", "Buying a ball for coins")
send(cmd="tap", path=f"{BALLS}/DialogsBG/BuyDialog/Header/CloseButton")
step(0.5)
# The dearest ball, at the end of the list the wheel scrolls: what is missing, and what to do.
send(cmd="wheel", x=0.5, y=0.5, dy=-100)
step(0.5)
send(cmd="tap", path=f"{BALL_CARDS}/Ball10")
step(0.6)
shot("shortfall", "Too few coins for a ball: what is missing and what can be done now")
send(cmd="back")
step(0.5)
send(cmd="back")
step(1)

# A chest a closed game was opening: the menu shows it again and it is tapped to its summary.
CHEST = "ChestOpeningCanvas/SafeArea_/ChestOpeningDialog"
opening = {"source": "slot", "slot": 0, "giftRarity": 2, "league": 1, "lootboxId": 1,
           "revealed": 0, "rewards": [{"id": "Coins", "amount": 120}, {"id": "Shirt_1", "amount": 5},
                                      {"id": "Gems", "amount": 3}, {"id": "Shorts_2", "amount": 2}]}
send(cmd="prefs.set", key="CHEST_OPENING", type="string", value=json.dumps(opening))
send(cmd="prefs.set", key="CHEST_REWARD_GROUP", type="int", value=2)
send(cmd="load", scene="MenuScene")
wait_for(lambda: active(CHEST), 5)
step(0.3)
shot("chest_opening", "Chest opening: the chest opens over the menu, its cards counted")
step(1.5)
shot("chest_card", "Chest opening: the first card face up, coins as a reward card of their own")
send(cmd="tap", path=f"{CHEST}/TapButton")
step(0.4)
shot("chest_turn", "Chest opening: a card turning, the rarity's flash on its face")
step(1)
shot("chest_item", "Chest opening: an item's card with the count gained and its new card progress")
for _ in range(3):
    send(cmd="tap", path=f"{CHEST}/TapButton")
    step(1)
shot("chest_bonus", "Chest opening: the bonus card, one and a half of a reward for a video")
send(cmd="tap", path=f"{CHEST}/BonusOffer/Close")
step(0.5)
shot("chest_summary", "Chest opening: the summary of everything the chest gave")
send(cmd="tap", path=f"{CHEST}/Summary/ContinueButton")
step(0.5)

send(cmd="tap", path=f"{MAIN}/MenuCohort/CareerButton")
step(1)
shot("rooms", "Room carousel: league, prize, trophies and the entry fee")

ROOM0_FEE = f"{MAIN}/RoomSelector/Rooms/Viewport/Content/Room0/Fees"
send(cmd="tap", path=ROOM0_FEE)
wait_for(lambda: scene() == "OpponentsScene", 5)
step(1)
shot("search", "Opponent search")

# The longest name a rival can have is the guest's: the made-up players' names are short. The
# search draws the rival afresh each time its scene loads, so load it again until the guest
# comes up (the fee is paid once, before the search).
GUEST = "Guest (Rival)"
for _ in range(20):
    wait_for(lambda: text("Canvas/RivalName") != "", 6, 0.05)
    if text("Canvas/RivalName") == GUEST:
        break
    send(cmd="load", scene="OpponentsScene")
    step(0.1)
step(0.3)
shot("rival", "Opponent found")
wait_for(lambda: scene().startswith("Court"), 10, 0.05)

HUD = "Canvas"
if wait_for(lambda: active(f"{HUD}/PreStart"), 1.5, 0.05, required=False):
    step(0.7)
    shot("prestart", "Before the whistle: stage and count-down")
    wait_for(lambda: not active(f"{HUD}/PreStart"), 10)
else:
    step(0.3)
    shot("prestart", "Before the first throw: players, scores and the clock")
step(0.5)
rival = text(f"{HUD}/ScorePanel/RivalPanel/RivalCard/RivalName")
shot("header", f"Match header: both players, the clock, and the rival's long name ({rival!r})")

# Aiming: a finger half way up its swipe.
send(cmd="touch", phase="down", x=0.5, y=0.12)
step(1 / 60)
for i in range(1, 6):
    send(cmd="touch", phase="move", x=0.5, y=0.12 + 0.06 * i)
    step(1 / 60)
shot("aiming", "Aiming: the swipe trail")
send(cmd="touch", phase="move", x=0.5, y=0.74)
step(1 / 60)
send(cmd="touch", phase="up", x=0.5, y=0.74)
step(0.45)
shot("flight", "Ball in flight")
step(2.5)
send(cmd="tap", path=f"{HUD}/PauseButton")
step(0.5)
shot("pause", "Pause dialog")
send(cmd="tap", path=f"{HUD}/PauseDialogPanel/PauseDialog/Body/ContinueBtn")
step(0.5)

# The score label sits somewhere in the score panel; find it by name.
SCORE = "PlayerScore"

# Throw until one goes in, and catch the moment.
score = text(SCORE)
length = 0.54
scored = False
for _ in range(12):
    if scored:
        break
    send(cmd="swipe", **{"from": [0.5, 0.12], "to": [0.5, 0.12 + length]}, seconds=0.15)
    for _ in range(16):
        step(0.1)
        if text(SCORE) != score:
            step(0.15)
            shot("score", "A basket: points pop over the hoop")
            scored = True
            break
    step(1.4)
    print(f"screens: swipe {length:.2f} -> {text(SCORE)!r}",
          file=sys.stderr)
    length += 0.01


def timed_out():
    return "TIME" in text("GuiMessage").upper() or not scene().startswith("Court")


# "TIME OUT!" lives only as long as the match stays on the court: after the last stage the result
# scene replaces it at the end of the same frame. Watch frame by frame so the message of an
# earlier stage is caught while it is still on screen.
wait_for(timed_out, 200, 1 / 60)
if scene().startswith("Court"):
    step(0.3)
    shot("timeout", "Time out")
wait_for(lambda: scene() == "GameOverScene", 120, 0.5)
step(2.5)
change = text("Canvas/TrophyAdd")
shot("result", f"Result: scores, prize, the trophy change ({change!r})")

# Every room's court has its own look; one more, loaded straight from the result screen.
send(cmd="load", scene="Court8")
wait_for(lambda: scene() == "Court8", 5, 0.05)
wait_for(lambda: active(f"{HUD}/PreStart"), 3, 0.05, required=False)
wait_for(lambda: not active(f"{HUD}/PreStart"), 10, 0.05)
step(0.5)
shot("arena", "Another room's court: the city arena's stands")



def play_room0():
    """From any scene through the menu and room 0's fee to its court, the pre-start over."""
    send(cmd="load", scene="MenuScene")
    wait_for(lambda: scene() == "MenuScene", 5, 0.05)
    step(1.5)
    send(cmd="tap", path=f"{MAIN}/MenuCohort/CareerButton")
    step(1)
    send(cmd="tap", path=ROOM0_FEE)
    wait_for(lambda: scene().startswith("Court"), 15, 0.1)
    wait_for(lambda: active(f"{HUD}/PreStart"), 1.5, 0.05, required=False)
    wait_for(lambda: not active(f"{HUD}/PreStart"), 10)
    step(0.5)


def result(name, caption):
    wait_for(lambda: scene() == "GameOverScene", 5, 0.05)
    step(2.5)
    shot(name, caption.format(change=text("Canvas/TrophyAdd")))


# A second match in the first room, given up from the pause dialog: a 0 to 1 loss.
play_room0()
send(cmd="tap", path=f"{HUD}/PauseButton")
step(0.5)
send(cmd="tap", path=f"{HUD}/PauseDialogPanel/PauseDialog/Body/MenuBtn")
result("result_giveup", "Result after giving up: 0 to 1, the trophy change ({change!r})")

# A third, left for the result before either side has scored: 0 to 0 goes to the player.
play_room0()
if text(f"{HUD}/ScorePanel/RivalPanel/RivalCard/RivalScore") == "0":
    send(cmd="load", scene="GameOverScene")
    result("result_win", "Result after a win (left at 0 to 0): the trophy change ({change!r})")

# Back in the menu the won chests wait in their slots; one is started, and its information
# view shown before and after.
SLOTS = f"{MAIN}/MenuCohort/ChestSlots/Slot"
INFO = "Canvas/SafeArea_/Dialogs/ChestInfo/Card"
send(cmd="load", scene="MenuScene")
wait_for(lambda: scene() == "MenuScene", 5, 0.05)
step(1.5)
closed = next((i for i in range(4) if active(f"{SLOTS}{i}/Plate/Start")), None)
if closed is not None:
    shot("chest_slots", "Chest slots: a ready bag with OPEN, a won bag waiting to START, empty slots")
    send(cmd="tap", path=f"{SLOTS}{closed}")
    step(0.5)
    shot("chest_info", "A bag's information: league, unlock time and the odds of what it gives")
    send(cmd="tap", path=f"{INFO}/StartUnlock")
    step(0.5)
    send(cmd="clock.advance", seconds=60)
    step(1)
    shot("chest_info_unlocking",
         "The bag unlocking: its countdown, the open-now price and the video that saves 30 minutes")
    send(cmd="back")
    step(0.5)
    shot("chest_slots_unlocking", "The slots with an unlock running: the countdown and the price")

# The divisions: the table in mid-season, the divisions list, then the season's end with the
# player well ahead and its result. Last, since the clock leaves the week behind.
wait_for(lambda: scene() == "MenuScene", 10, required=False) or send(cmd="load", scene="MenuScene")
wait_for(lambda: scene() == "MenuScene", 10)
step(1.5)
DIV = "Canvas/SafeArea_/Pages/DivisionsPanel"
send(cmd="tap", path="Canvas/SafeArea_/BottomPanel/Tournament")
step(1)
shot("divisions", "Divisions: the division and its card bonus, the countdown, the table of 50")
send(cmd="tap", path=f"{DIV}/DivisionHeader/InfoButton")
step(0.5)
shot("divisions_list", "The divisions, highest first, with the player's place in the current one")
send(cmd="tap", path=f"{DIALOGS}/DivisionsPopup/CloseButton")
step(0.5)
send(cmd="prefs.set", key="RIVAL_0_SCORE", type="string", value="250000")
send(cmd="clock.set", utc="2026-12-28T00:00:05Z")
step(1)
shot("season_over", "The season's end: the table stands still and leads to the result")
send(cmd="tap", path=f"{DIV}/SeasonOver/ResultButton")
step(0.5)
shot("season_result", "The season's result: PROMOTED, the new division marked")
send(cmd="quit")
game.wait()

order = ["consent", "lesson", "lesson_hint", "guide_popup", "guide_click", "menu", "standing_chests", "battle_pass", "profile",
         "settings",
         "items", "items_grid", "level_up", "level_up_done", "drinks_buy",
         "balls", "ball_buy", "shortfall",
         "chest_opening", "chest_card", "chest_turn", "chest_item", "chest_bonus", "chest_summary",
         "prestart", "header", "aiming", "flight", "score", "pause", "timeout", "arena",
         "rooms", "search", "rival", "result", "result_giveup", "result_win",
         "chest_slots", "chest_info", "chest_info_unlocking", "chest_slots_unlocking",
         "divisions", "divisions_list", "season_over", "season_result"]
# The chests of league 1 opened a million times each against the odds their information shows.
sim_out = f"{data}/sim"
subprocess.run([sim, "chests", "--league", "1", "--out", sim_out], check=True,
               stdout=subprocess.DEVNULL)
shutil.copy(f"{sim_out}/chests_league1.png", f"{out}/chests_odds.png")
shots.append(("chests_odds", "swish-sim chests: a million of each league-1 chest against the "
              "computed odds (chi-square p per chest)"))
order.append("chests_odds")
captions = dict(shots)
with open(f"{out}/README.md", "w") as readme:
    readme.write("# Screens\n\nMade by `make screens` (scripts/screens.sh): one scripted session "
                 "played offscreen from a fresh data folder, seed 7, clock pinned at "
                 "2026-12-22 10:00 UTC. 540 × 960 each, the simulator's plot aside.\n\n")
    for name in order:
        if name in captions:
            readme.write(f"- [{name}.png]({name}.png): {captions[name]}\n")
    missing = [n for n in order if n not in captions]
    if missing:
        readme.write(f"\nNot caught in this run: {', '.join(missing)}.\n")
print(f"screens: {len(shots)} pictures in {out}")
PY
