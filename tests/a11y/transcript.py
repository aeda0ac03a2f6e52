# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
"""A speech server for Orca that speaks nothing and writes each utterance down, a line at once, to the
file TAMBLO_SPEECH_LOG names; key echo too unless TAMBLO_SPEECH_KEYS is 0. The Orca tests copy it into
Orca's settings folder, where Orca finds it. Orca 43 asks it by the names getSpeechServer, getInfo,
speakCharacter and speakKeyEvent, and its key events for getKeyName; Orca 48 by get_speech_server,
get_info, speak_character, speak_key_event and get_key_name. It answers to both."""
import os

from orca import speechserver


class SpeechServer(speechserver.SpeechServer):
    _only = None

    @staticmethod
    def getFactoryName():
        return 'Transcript'

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.get_speech_server()]

    @staticmethod
    def get_speech_server(info=None):
        if SpeechServer._only is None:
            SpeechServer._only = SpeechServer()
        return SpeechServer._only

    def __init__(self):
        super().__init__()
        self._out = open(os.environ['TAMBLO_SPEECH_LOG'], 'a', buffering=1)
        self._keys = os.environ.get('TAMBLO_SPEECH_KEYS', '1') != '0'

    def get_info(self):
        return ['Transcript', 'transcript']

    def speak(self, text=None, acss=None, interrupt=True):
        if text:
            self._out.write(' '.join(text.split()) + '\n')

    def speak_character(self, character, acss=None):
        self.speak(character)

    def speak_key_event(self, event, acss=None):
        if self._keys:
            self.speak(event.get_key_name() if hasattr(event, 'get_key_name') else event.getKeyName())

    getSpeechServer = get_speech_server
    getInfo = get_info
    speakCharacter = speak_character
    speakKeyEvent = speak_key_event
