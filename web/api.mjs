// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The game's WebAssembly module as the page script and the node tests use it: the events, the words
// and the updates, each text read from the module's memory as it hands it out.

// The board's keys as the module counts them (game::BoardKey), by the names of KeyboardEvent.key, and
// F1, which is H's twin; a key not among them is none of the board's.
export const boardKeys = ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'press', 's', 'r', 'h', 'F1'];
const keyIndex = (key) => boardKeys.indexOf(key === 'F1' ? 'h' : key);

// Instantiates the module from a fetch() (a promise of a Response) or from its bytes.
export async function instantiate(source) {
  const imports = {
    wasi_snapshot_preview1: {
      proc_exit(status) {
        throw new Error(`the game's module stopped with status ${status}`);
      },
    },
  };
  let instance;
  if (source instanceof ArrayBuffer || ArrayBuffer.isView(source)) {
    ({ instance } = await WebAssembly.instantiate(source, imports));
  } else {
    const response = await source;
    if (!response.ok) throw new Error(`the game's module could not be loaded: ${response.status}`);
    try {
      ({ instance } = await WebAssembly.instantiateStreaming(response.clone(), imports));
    } catch (streaming) {
      // A server that does not call the file application/wasm: compiled from its bytes instead.
      if (!(streaming instanceof TypeError)) throw streaming;
      ({ instance } = await WebAssembly.instantiate(await response.arrayBuffer(), imports));
    }
  }
  const e = instance.exports;
  e._initialize();
  const decoder = new TextDecoder();
  const encoder = new TextEncoder();
  const text = (address) => {
    const bytes = new Uint8Array(e.memory.buffer, address);
    return decoder.decode(bytes.subarray(0, bytes.indexOf(0)));
  };
  return {
    start: (nowMs) => e.tamblo_start(nowMs),
    pressCell: (cell, nowMs) => text(e.tamblo_press_cell(cell, nowMs)),
    pressButton: (button, nowMs) => text(e.tamblo_press_button(button, nowMs)),
    accessKey: (letter, repeat = false) => text(e.tamblo_access_key(letter.length === 1 ? letter.charCodeAt(0) : 0, repeat ? 1 : 0)),
    everything: () => text(e.tamblo_everything()),
    // The page's words in the first of these languages (navigator.languages) that the module has.
    language: (languages) => {
      const { written } = encoder.encodeInto(languages.join(','), new Uint8Array(e.memory.buffer, e.tamblo_input(), e.tamblo_input_size()));
      return text(e.tamblo_language(written));
    },
    boardKey: (key, repeat, nowMs) => text(e.tamblo_board_key(keyIndex(key), repeat ? 1 : 0, nowMs)),
    arrowOnButton: () => text(e.tamblo_arrow_on_button()),
    // The cell the focus came to, or -1: it left the board. The words to say after the cell, or "";
    // `heard` false for a coming that nobody hears as such, a pointer's.
    boardFocus: (cell, heard = true) => text(e.tamblo_board_focus(cell, heard ? 1 : 0)),
    level: () => e.tamblo_level(),
    serialise: () => text(e.tamblo_serialise()),
    // "" when the kept game, with `cursor` the board's current cell, is the game now, else the line that says it could not be: a new game.
    restore: (kept, cursor = 0) => {
      const bytes = new TextEncoder().encode(kept);
      // A game's text is a few hundred bytes: anything much longer is none, and would not fit.
      if (bytes.length > 65536) return text(e.tamblo_restore(0, cursor));
      new Uint8Array(e.memory.buffer, e.tamblo_buffer(bytes.length), bytes.length).set(bytes);
      return text(e.tamblo_restore(bytes.length, cursor));
    },
  };
}

// The updates one a line: [operation, element id, value].
export function parse(updates) {
  return updates.split('\n').filter((line) => line).map((line) => line.split('\t'));
}
