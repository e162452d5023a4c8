"""The edition's NPC dialog in the local server's script dialogs.

Steps of "npc_dialog" beside the classic ones: {"line": TEXT} a line in the
dialog's bottom strip (0x0BA6), {"panel": TEXT} a line in its centred panel
(0x0BA9) and {"choices": "a:b::c"} its menu (0x0BA7), which waits for the
chosen row (0x0BA8, 1-based) or the menu's cancel (0x00B8 with 255, which ends
the dialog). The classic "next" and "close" steps drive the same window.

The chat line "!dialog" runs SAMPLE_STEPS (or the script's "edition_dialog")
with the NPC DIALOG_NPC as if that NPC had been clicked.
"""
import struct

DIALOG_NPC = 110001

SAMPLE_STEPS = [
    {"line": "[Guide Lyra]"},
    {"line": "The road north is closed. Bring me five jellopies and I will show you the old path."},
    {"next": True},
    {"choices": "I will help.:Tell me more.::Not now."},
    {"panel": "You chose answer {answer}. Safe travels."},
    {"close": True},
]



def is_step(step):
    return "line" in step or "panel" in step or "choices" in step


def _text_packet(pid, npc, text):
    body = text.encode("cp949", errors="replace")
    return struct.pack("<HHI", pid, 8 + len(body), npc) + body


def dialog_step(npc, step, said, send):
    """One edition step (used with yield from): sends it and, for a menu,
    yields the id it waits for; returns the answer (None for lines)."""
    if "line" in step or "panel" in step:
        text = step.get("line", step.get("panel"))
        for key, value in said.items():
            text = text.replace("{%s}" % key, str(value))
        send(_text_packet(0x0BA6 if "line" in step else 0x0BA9, npc, text))
        return None
    send(_text_packet(0x0BA7, npc, step["choices"]))
    answer = yield 0x0BA8
    return answer


def answers(waits, pid):
    """Whether an answer goes to a dialog waiting for `waits`: the menu takes
    its row or the cancel."""
    return pid == waits or (waits == 0x0BA8 and pid == 0x00B8)


def answer_value(pid, p):
    """The chosen row of 0x0BA8 (or None for another packet)."""
    return p[6] if pid == 0x0BA8 else None


def dialog_steps(script):
    return script.get("edition_dialog") or SAMPLE_STEPS
