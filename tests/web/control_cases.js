// The controls' cases of tests/e2e/control_cases.txt, which the desktop's
// end-to-end suite reads too (see the file for its form).
'use strict';
const fs = require('fs');
const path = require('path');

const FILE = path.join(__dirname, '..', 'e2e', 'control_cases.txt');
const MODIFIERS = { Shift: 1, Ctrl: 2, Alt: 4 };

function modifiersNamed(names) {
  return names.split('+').reduce((held, name) => {
    if (!(name in MODIFIERS)) throw new Error(`no modifier ${name}`);
    return held | MODIFIERS[name];
  }, 0);
}

function parseInputs(defined, text) {
  const inputs = [];
  if (text === '') return inputs;
  for (const item of text.split(',').map((part) => part.trim())) {
    let count = 1;
    let single = item;
    const star = item.indexOf('*');
    if (star >= 0) {
      count = parseInt(item.slice(0, star), 10);
      single = item.slice(star + 1).trim();
    }
    let one;
    const words = single.split(/\s+/);
    if (single in defined) {
      one = defined[single];
    } else if (words[1] === 'drag') {
      const dx = parseInt(words[2], 10), dy = parseInt(words[3], 10);
      one = [{ isDrag: true, modifiers: modifiersNamed(words[0]), dx, dy,
               name: `${words[0]}-drag (${dx}, ${dy})` }];
    } else {
      const plus = single.lastIndexOf('+');
      let modifiers = plus >= 0 ? modifiersNamed(single.slice(0, plus)) : 0;
      let keysym = single.slice(plus + 1);
      // A capital letter: the letter's key with Shift.
      if (/^[A-Z]$/.test(keysym)) {
        modifiers |= MODIFIERS.Shift;
        keysym = keysym.toLowerCase();
      }
      one = [{ isDrag: false, keysym, modifiers, name: single }];
    }
    for (let i = 0; i < count; ++i) inputs.push(...one);
  }
  return inputs;
}

function readCases() {
  const byKind = {};
  const defined = {};
  for (let line of fs.readFileSync(FILE, 'utf8').split('\n')) {
    line = line.trim();
    if (line === '' || line.startsWith('#')) continue;
    const colon = line.indexOf(':');
    const [kind, name] = line.slice(0, colon).trim().split(/\s+/);
    if (colon < 0 || !name) throw new Error(`cannot read the case line: ${line}`);
    const body = line.slice(colon + 1).trim();
    if (kind === 'define') {
      defined[name] = parseInputs(defined, body);
      continue;
    }
    const c = { name, first: [], second: [], dx: 0, dy: 0 };
    if (kind === 'zoom') {
      c.dy = parseInt(body, 10);
    } else if (kind === 'pan') {
      [c.dx, c.dy] = body.split(/\s+/).map((n) => parseInt(n, 10));
    } else {
      const arrow = body.indexOf('=>');
      if (arrow < 0) throw new Error(`no => in the case line: ${line}`);
      c.first = parseInputs(defined, body.slice(0, arrow).trim());
      c.second = parseInputs(defined, body.slice(arrow + 2).trim());
    }
    (byKind[kind] = byKind[kind] || []).push(c);
  }
  return { byKind, defined };
}

const cases = readCases();

module.exports = {
  controlCases: (kind) => cases.byKind[kind] || [],
  definedInputs: (name) => cases.defined[name],
  names: (inputs) => inputs.map((input) => input.name).join(', '),
  MODIFIERS,
};
